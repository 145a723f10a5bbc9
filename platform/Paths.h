#pragma once

#include <QString>

namespace platform {

// Where files live. Installed data (tblFixas.fix, tblMod.fix, pictures, the installation's configuration)
// is read-only and sits at ../share/qor beside the programs; the files a program hands to its user go to
// its folder under the user's documents; whatever else the programs write goes to the per-user folder;
// scratch files get unique names in a folder private to the process. Tests point all of them at their own
// folders.
class Paths {
public:
    static QString dataDir();
    static QString userDir();
    static QString settingsDir();
    // The folder of `program` ("QOR", "QV") under the user's documents, where a file manager shows it: the
    // folders by declaration type that the generation of the transmission files writes, counters included.
    static QString outputDir(const QString& program);

    static QString dataFile(const QString& name) { return dataDir() + u'/' + name; }
    static QString userFile(const QString& name) { return userDir() + u'/' + name; }
    // A path no other call and no other process is given; the file is not created. The name is kept as
    // the path's last part, so that messages still say what the file is.
    static QString scratchFile(const QString& name);
    // True when both paths name one file: the same text, or one existing file under two spellings or
    // through a link (symbolic or hard).
    static bool sameFile(const QString& a, const QString& b);

    // For tests: an empty folder leaves that one at its default.
    static void setOverrides(const QString& dataDir, const QString& userDir, const QString& settingsDir,
                             const QString& documentsDir = {});
    static void clearOverrides();
};

} // namespace platform
