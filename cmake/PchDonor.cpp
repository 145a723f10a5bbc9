// The translation unit that makes a precompiled header (see Pch.cmake); it holds nothing of its own.
