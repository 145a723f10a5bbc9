/*
 * Gives a SQLite connection a Portuguese text order and the functions PATTERN_MATCH, UPPER and
 * LOWER, and offers the same comparison and matching to C++ callers. install() registers the
 * callbacks and must run on a connection before any SQL there uses them or compares a PTBR column.
 * A pattern is first compiled to tokens, then matched against case-folded text. Pure ASCII text
 * takes a short path over the engine's own bytes, which must give the same result as the Unicode
 * path.
 */
#include "platform/db/SqlFunctions.h"

#include "platform/db/DatabaseError.h"

#include <QString>
#include <optional>
#include <sqlite3.h>
#include <vector>

namespace platform::db {

namespace {

// The letter without its accent, case-folded: "É" gives "e", "ç" gives "c".
char16_t baseLetter(QChar letter)
{
    if (letter.unicode() < 0x80) {
        return letter.toLower().unicode();
    }
    // Only canonical decompositions are followed: "É" splits into "E" and an accent, while a
    // look-alike such as a superscript two stays itself and does not become "2". The base letter
    // is the first character of the decomposition.
    if (letter.decompositionTag() == QChar::Canonical) {
        const QString parts = letter.decomposition();
        if (!parts.isEmpty()) {
            letter = parts.front();
        }
    }
    return letter.toCaseFolded().unicode();
}

int sign(int difference)
{
    return (difference > 0) - (difference < 0);
}

// Must order ASCII text exactly as comparePtbr() does: both fold to lower case, so "B" (66 + 32 =
// 98) comes after "a" (97), and a text that is the start of another comes first.
int compareAsciiFolded(const unsigned char* left, int leftSize, const unsigned char* right, int rightSize)
{
    const int common = std::min(leftSize, rightSize);
    for (int index = 0; index < common; ++index) {
        const int a = left[index] >= 'A' && left[index] <= 'Z' ? left[index] + 32 : left[index];
        const int b = right[index] >= 'A' && right[index] <= 'Z' ? right[index] + 32 : right[index];
        if (a != b) {
            return sign(a - b);
        }
    }
    return sign(leftSize - rightSize);
}

// In UTF-8 each byte of a character beyond ASCII is 0x80 or more, so this test finds them without
// decoding. Empty text counts as ASCII.
bool isAscii(const unsigned char* text, int size)
{
    for (int index = 0; index < size; ++index) {
        if (text[index] >= 0x80) {
            return false;
        }
    }
    return true;
}

// SQLite passes lengths in bytes, and the texts need not end in a zero. Indexes on PTBR columns
// are stored in this order, so if the result for a pair of texts changes, existing indexes must be
// rebuilt or lookups will miss rows.
int collatePtbr(void*, int leftSize, const void* left, int rightSize, const void* right)
{
    const auto* a = static_cast<const unsigned char*>(left);
    const auto* b = static_cast<const unsigned char*>(right);
    if (isAscii(a, leftSize) && isAscii(b, rightSize)) {
        return compareAsciiFolded(a, leftSize, b, rightSize);
    }
    return SqlFunctions::comparePtbr(QString::fromUtf8(static_cast<const char*>(left), leftSize),
                                     QString::fromUtf8(static_cast<const char*>(right), rightSize));
}

// One step of a pattern: a character, any character, a digit, a run, or a bracketed list.
struct PatternToken {
    enum class Kind { Literal, Any, Digit, Run, List };
    Kind kind = Kind::Literal;
    QString characters;                          // Literal: the folded character; List: single members
    std::vector<std::pair<QChar, QChar>> ranges; // List: ranges "a-z"
    bool negated = false;
};

// Folds case but keeps accents, so a literal "e" in a pattern matches "E" and not "é".
QChar folded(QChar letter)
{
    return letter.toCaseFolded();
}

// Turns the pattern into one token per step. For "[a-c]#" the list runs from index 0 to the
// bracket at 4, giving the range a to c, and reading goes on at 5 with the digit token.
std::vector<PatternToken> compilePattern(QStringView pattern)
{
    std::vector<PatternToken> tokens;
    // Where the next ']' is, found once for the whole pattern: a pattern of many '[' with no ']' is
    // read in one pass.
    qsizetype nextClose = -1;
    for (qsizetype index = 0; index < pattern.size(); ++index) {
        const QChar letter = pattern[index];
        PatternToken token;
        // A nextClose equal to the pattern's size means that no bracket is left, so the search is
        // not repeated. A '[' without a closing bracket then falls through to the literal case.
        if (letter == u'[' && nextClose != pattern.size() && nextClose <= index) {
            nextClose = pattern.indexOf(u']', index + 1);
            if (nextClose < 0) {
                nextClose = pattern.size();
            }
        }
        if (letter == u'*') {
            token.kind = PatternToken::Kind::Run;
        } else if (letter == u'?') {
            token.kind = PatternToken::Kind::Any;
        } else if (letter == u'#') {
            token.kind = PatternToken::Kind::Digit;
        } else if (letter == u'[' && nextClose < pattern.size()) {
            const qsizetype close = nextClose;
            QStringView members = pattern.mid(index + 1, close - index - 1);
            index = close;
            token.kind = PatternToken::Kind::List;
            if (members.startsWith(u'!')) {
                token.negated = true;
                members = members.mid(1);
            }
            for (qsizetype member = 0; member < members.size(); ++member) {
                // A hyphen makes a range only between two members; at the start or end of the
                // list, as in "a-", it is an ordinary member. The jump by 2, with the loop's own
                // step, lands after the range.
                if (member + 2 < members.size() && members[member + 1] == u'-') {
                    token.ranges.emplace_back(folded(members[member]), folded(members[member + 2]));
                    member += 2;
                } else {
                    token.characters += folded(members[member]);
                }
            }
        } else {
            token.characters = folded(letter);
        }
        tokens.push_back(std::move(token));
    }
    return tokens;
}

bool matchesOne(const PatternToken& token, QChar letter)
{
    switch (token.kind) {
    case PatternToken::Kind::Literal:
        // compilePattern() gives each literal exactly one character, so front() is valid.
        return token.characters.front() == letter;
    case PatternToken::Kind::Any:
        return true;
    case PatternToken::Kind::Digit:
        return letter >= u'0' && letter <= u'9';
    case PatternToken::Kind::List: {
        bool listed = token.characters.contains(letter);
        for (const auto& [low, high] : token.ranges) {
            // Ranges use the PTBR order, which puts an accented letter just after its plain one:
            // "é" is in [e-f] and in [a-z], but not in [a-e].
            listed =
                listed || (SqlFunctions::comparePtbr(QStringView(&low, 1), QStringView(&letter, 1)) <= 0 &&
                           SqlFunctions::comparePtbr(QStringView(&letter, 1), QStringView(&high, 1)) <= 0);
        }
        // A negated list turns the answer round. An empty list matches no character, and an empty
        // negated one matches any.
        return listed != token.negated;
    }
    case PatternToken::Kind::Run:
        break;
    }
    return false;
}

// A text of ASCII letters read as case-folded, straight from the engine's bytes: the common case (codes,
// numbers) costs no conversion.
struct AsciiFolded {
    // Points into the SQLite value without owning it, so it is good only while that value is left
    // unconverted.
    const unsigned char* bytes;
    qsizetype length;
    qsizetype size() const { return length; }
    QChar operator[](qsizetype index) const
    {
        const unsigned char letter = bytes[index];
        return QChar(letter >= 'A' && letter <= 'Z' ? letter + 32 : letter);
    }
};

// Every token but a run matches exactly one character, so the classic match with one back-tracking point
// per run is exact. `text` is case-folded.
template <typename Text> bool matchesTokens(const std::vector<PatternToken>& tokens, const Text& text)
{
    std::size_t token = 0;
    qsizetype letter = 0;
    std::optional<std::size_t> runToken;
    qsizetype runLetter = 0;
    while (letter < text.size()) {
        // Tries the run with no characters first and remembers where it stood, in case it must
        // take more.
        if (token < tokens.size() && tokens[token].kind == PatternToken::Kind::Run) {
            runToken = token++;
            runLetter = letter;
        } else if (token < tokens.size() && matchesOne(tokens[token], text[letter])) {
            ++token;
            ++letter;
        } else if (runToken) {
            // Lets the last run take one more character and starts again after it. For "*ab" on
            // "aab", the "b" fails at the second "a", so matching restarts there and succeeds.
            // Earlier runs need no second try, since the last one can absorb whatever they could.
            token = *runToken + 1;
            letter = ++runLetter;
        } else {
            return false;
        }
    }
    // Runs left at the end match nothing. This is also what makes "*" match an empty text, while
    // an empty pattern matches only an empty text.
    while (token < tokens.size() && tokens[token].kind == PatternToken::Kind::Run) {
        ++token;
    }
    return token == tokens.size();
}

QString argumentText(sqlite3_value* argument)
{
    // The text first, then its length: reading a blob as text converts it, and the length read before
    // would be the blob's.
    const auto* text = reinterpret_cast<const char*>(sqlite3_value_text(argument));
    const int size = sqlite3_value_bytes(argument);
    return text == nullptr ? QString() : QString::fromUtf8(text, size);
}

void patternMatch(sqlite3_context* context, int, sqlite3_value** arguments)
{
    // A Null value or pattern gives Null, as SQL comparisons do.
    if (sqlite3_value_type(arguments[0]) == SQLITE_NULL || sqlite3_value_type(arguments[1]) == SQLITE_NULL) {
        sqlite3_result_null(context);
        return;
    }
    // The compiled pattern is kept with the statement while the pattern argument stays the same.
    auto* tokens = static_cast<std::vector<PatternToken>*>(sqlite3_get_auxdata(context, 1));
    if (tokens == nullptr) {
        tokens = new std::vector<PatternToken>(compilePattern(argumentText(arguments[1])));
        // From here SQLite owns the tokens and may delete them at once, for example when memory
        // runs out. The pointer is therefore read again before use, and a null one is reported as
        // lack of memory.
        sqlite3_set_auxdata(context, 1, tokens,
                            [](void* data) { delete static_cast<std::vector<PatternToken>*>(data); });
        tokens = static_cast<std::vector<PatternToken>*>(sqlite3_get_auxdata(context, 1));
        if (tokens == nullptr) {
            sqlite3_result_error_nomem(context);
            return;
        }
    }
    const auto* value = sqlite3_value_text(arguments[0]);
    const int size = sqlite3_value_bytes(arguments[0]);
    const bool matches = value != nullptr && isAscii(value, size)
                             ? matchesTokens(*tokens, AsciiFolded{value, size})
                             : matchesTokens(*tokens, argumentText(arguments[0]).toCaseFolded());
    sqlite3_result_int(context, matches ? 1 : 0);
}

// Registered under the names of SQLite's built-in functions, which change ASCII letters only; this
// one also turns "ç" into "Ç".
template <bool Upper> void changeCase(sqlite3_context* context, int, sqlite3_value** arguments)
{
    if (sqlite3_value_type(arguments[0]) == SQLITE_NULL) {
        sqlite3_result_null(context);
        return;
    }
    const QString text = argumentText(arguments[0]);
    const QByteArray changed = (Upper ? text.toUpper() : text.toLower()).toUtf8();
    // The length is taken from the changed text, as it can differ from the original ("ß" becomes
    // "SS"). SQLITE_TRANSIENT makes SQLite copy the bytes, which are gone when this function
    // returns.
    sqlite3_result_text(context, changed.constData(), static_cast<int>(changed.size()), SQLITE_TRANSIENT);
}

} // namespace

// Compiles the pattern on each call; the SQL function keeps it between rows.
bool SqlFunctions::matchesPattern(QStringView value, QStringView pattern)
{
    return matchesTokens(compilePattern(pattern), value.toString().toCaseFolded());
}

// Compares base letters first, then length, and lets accents decide only between texts otherwise
// equal. So "ação" comes before "acb" because a is before b, yet after "acao" because ç (231) is
// above c (99). "ABC" and "abc" are equal.
int SqlFunctions::comparePtbr(QStringView left, QStringView right)
{
    const qsizetype common = std::min(left.size(), right.size());
    for (qsizetype index = 0; index < common; ++index) {
        const char16_t a = baseLetter(left[index]);
        const char16_t b = baseLetter(right[index]);
        if (a != b) {
            return sign(int(a) - int(b));
        }
    }
    if (left.size() != right.size()) {
        return sign(int(left.size() - right.size()));
    }
    for (qsizetype index = 0; index < common; ++index) {
        const char16_t a = left[index].toCaseFolded().unicode();
        const char16_t b = right[index].toCaseFolded().unicode();
        if (a != b) {
            return sign(int(a) - int(b));
        }
    }
    return 0;
}

void SqlFunctions::install(sqlite3* handle)
{
    DatabaseError::check(sqlite3_create_collation(handle, "PTBR", SQLITE_UTF8, nullptr, collatePtbr), handle);
    // SQLite may reuse or precompute the result of a deterministic function, so these must depend
    // on their arguments alone.
    constexpr int flags = SQLITE_UTF8 | SQLITE_DETERMINISTIC;
    DatabaseError::check(
        sqlite3_create_function(handle, "PATTERN_MATCH", 2, flags, nullptr, patternMatch, nullptr, nullptr),
        handle);
    DatabaseError::check(
        sqlite3_create_function(handle, "UPPER", 1, flags, nullptr, changeCase<true>, nullptr, nullptr),
        handle);
    DatabaseError::check(
        sqlite3_create_function(handle, "LOWER", 1, flags, nullptr, changeCase<false>, nullptr, nullptr),
        handle);
}

} // namespace platform::db
