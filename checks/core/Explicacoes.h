#pragma once

#include <QString>

namespace Hulvane {

// A node of the tree as a click hands it over: its key, its text, its parent's text and its full path
// (the texts from the tab down, joined by "\").
struct NoClicado {
    QString chave;
    QString texto;
    QString textoPai;
    QString caminho;
};

// The explanation of a clicked node, rebuilt from the database now, by the first two characters of its key;
// the empty text for tab and group nodes and for any other key. Some explainers change the run context's
// double-click permissions as they go.
QString explicaNo(const NoClicado& no);

// Whether a double click may toggle the node of that key: by its first character, through the run
// context's permissions (a key of no known letter, or no key, always may).
bool podeAlternar(const QString& chave);

} // namespace Hulvane
