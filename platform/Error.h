#pragma once

#include <QString>
#include <stdexcept>

namespace platform {

// Error numbers that callers test. The values are those of the old run time and database engine, so that
// code written against them keeps its meaning.
namespace errc {
inline constexpr int Overflow = 6;
inline constexpr int TypeMismatch = 13;
inline constexpr int FileNotFound = 53;
inline constexpr int FileAlreadyExists = 58;
inline constexpr int PathFileAccess = 75;
inline constexpr int InvalidUseOfNull = 94;
inline constexpr int NoCurrentRecord = 3021;
inline constexpr int DuplicateKey = 3022;
inline constexpr int FileInUse = 3356;
} // namespace errc

// The one error type of the system: a number that callers may test, where it came from, and a message
// fit to show the user.
class Error : public std::runtime_error {
public:
    Error(int number, QString source, QString message);

    int number() const { return number_; }
    const QString& source() const { return source_; }
    const QString& message() const { return message_; }

private:
    int number_;
    QString source_;
    QString message_;
};

} // namespace platform
