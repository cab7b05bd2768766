/*
 * Builds the tool's --help text and its roff manual page from the same constant tables of
 * commands, sections and examples, so a change to a table shows in both. HelpText sets each
 * command as a synopsis indented two spaces, with its text starting at kTextColumn and wrapped to
 * kWidth columns; the text moves to the next line when the synopsis is too wide or spans lines.
 * ManPage writes the same tables with man macros, passing table text through RoffEscape and each
 * synopsis through RoffSynopsis. The helpers keep no state; each call builds a new string.
 */
#include "Help.h"

#include <string_view>

namespace wl {

namespace {

// A command: its synopsis (a line break where the help text wraps it) and
// what it does (wrapped by the help text, filled by the manual page).
struct CommandHelp {
    // A "\n" marks the help text's break: HelpSynopsis indents what follows it, while RoffSynopsis
    // treats it as a space and lets the manual page fill the line.
    std::string_view synopsis;
    std::string_view text;
};

// The order here is the order of the commands in the help text and in the manual page's SYNOPSIS
// and COMMANDS sections.
constexpr CommandHelp kCommands[] = {
    {"list [DIR]", "the word books, in catalogue order"},
    {"show [DIR] BOOK", "the entries of BOOK: number, word, phonetic, meaning"},
    {"search [DIR] TEXT [--exact]",
     "every line of every book holding TEXT (with --exact: whose "
     "word is TEXT): hit number, word, phonetic, meaning, book"},
    {"check [DIR] BOOK",
     "the lines of BOOK the program cannot read as entries (bytes "
     "that are not GBK, or not UTF-8 in a book that starts with a UTF-8 "
     "byte order mark; an empty line, a missing bracket, an empty "
     "word): line number, problem, line; then the number of lines "
     "and of broken lines. Exit status 1 when a line is broken"},
    {"convert INPUT OUTPUT [--force]",
     "convert a KM or WRD word list (GBK) into the word book OUTPUT"},
    {"import INPUT OUTPUT [--columns wm|wpm] [--no-html]\n[--force]",
     "import a UTF-8 text word list (TSV, CSV, Anki) into the word "
     "book OUTPUT; --columns: word, meaning (wm) or word, phonetic, "
     "meaning (wpm) instead of the header or the field count; "
     "--no-html keeps HTML as it stands. Convert and import never "
     "replace an existing OUTPUT without --force"},
    {"export [DIR] BOOK OUTPUT", "write BOOK as a UTF-8 TSV list (word, IPA, meaning)"},
    {"play [DIR] BOOK [--count N] [--index I] [--replay K]\n[--random] [--range A-B] "
     "[--skip-known]",
     "the number and word of each word that N play steps of the "
     "bar show (default 10). Play moves on from word I (default 2, "
     "as the bar's first start; with --range, A - 1); --replay "
     "shows each word K more times; --random plays in random "
     "order; --range keeps to the words A to B; --skip-known "
     "passes over the words marked as known (known/BOOK.known "
     "in the learner's folder, or in DIR)"},
    {"--help", "this text"},
    {"--man", "this text as the manual page wordbook(1)"},
};

// The sections after the commands: a title and a text.
struct SectionHelp {
    std::string_view title;
    std::string_view text;
};

// Printed after the commands: as "Title:" with the text wrapped at a two-space indent in the help,
// and under an upper-cased .SH heading in the manual page.
constexpr SectionHelp kSections[] = {
    {"Folders",
     "DIR is a folder of word books (*.dst). Without it, the books are "
     "the program's own: the data folder beside a portable program; "
     "installed, the shipped books (share/wordlark of the install) "
     "and the learner's (~/.local/share/wordlark, or "
     "$XDG_DATA_HOME/wordlark) together, as the bar's catalogue shows "
     "them: a learner's book wins over a shipped one of the same "
     "name. DIR is the first operand only when the command is given "
     "one operand more than it needs (\"show gre\" takes gre as BOOK, "
     "\"show DIR gre\" takes DIR as the folder)."},
    {"Numbers",
     "Words and lines are counted from 1 in every command, as show "
     "numbers the entries: the numbers play prints and the words that "
     "--index and --range name count the same way."},
    {"Text",
     "BOOK and TEXT are UTF-8; a book's name is matched without "
     "regard to case. The output is UTF-8, one tab-separated row per "
     "line; messages go to standard error. After \"--\" every argument "
     "is taken as it stands (a TEXT such as \"--x\")."},
    {"Exit status",
     "0 on success; 1 when a file cannot be read or written, when "
     "OUTPUT exists (convert, import without --force) or when check "
     "finds a broken line; 2 on a usage error."},
};

// Printed as they stand and never wrapped; the manual page sets them in no-fill mode, so each
// stays on one line.
constexpr std::string_view kExamples[] = {
    "wordbook list",
    "wordbook search 放弃",
    "wordbook play gre --count 5 --random",
    "wordbook check ~/.local/share/wordlark words",
    "wordbook convert list.km ~/.local/share/wordlark/list.dst",
    "wordbook import deck.txt ~/.local/share/wordlark/deck.dst",
    "wordbook export gre gre.tsv",
};

// The column where a command's text starts in the help; a one-line synopsis of at most 25
// characters, indent included, leaves two spaces and shares the line.
constexpr std::size_t kTextColumn = 27;
constexpr std::size_t kWidth = 79;

// The columns text takes on a terminal: one per character (the examples'
// Chinese takes two, but no wrapped text holds any).
std::size_t Columns(std::string_view text) {
    // Counts each byte that is not a UTF-8 continuation byte (10xxxxxx), so one per character:
    // "放弃" is 6 bytes and gives 2.
    std::size_t n = 0;
    for (char c : text)
        if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++n;
    return n;
}

// The manual page's date: when its text last changed.
constexpr std::string_view kDate = "2026-12-13";

// text wrapped at word boundaries into lines of at most kWidth columns
// (a longer word stands alone), each indented to column.
std::string Wrap(std::string_view text, std::size_t column) {
    std::string out;
    std::string line(column, ' ');
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find(' ', start);
        if (end == std::string_view::npos) end = text.size();
        const std::string_view word = text.substr(start, end - start);
        start = end + 1;
        // Only a line that already holds a word is flushed, so a word wider than the room stands
        // alone. With column 27, a line of 75 bytes and the word "book" give 75 + 1 + 4 = 80 > 79,
        // so the line is written and "book" starts the next.
        if (line.size() > column && line.size() + 1 + Columns(word) > kWidth) {
            out += line + "\n";
            line.assign(column, ' ');
        }
        if (line.size() > column) line += ' ';
        line += word;
    }
    // The last line is always added, even one of indent only when text is empty; HelpText cuts the
    // first line's indent when it sets the text beside a synopsis.
    return out + line + "\n";
}

// The synopsis line by line; continuation lines line up after the command.
std::string HelpSynopsis(std::string_view synopsis) {
    const std::size_t space = synopsis.find(' ');
    // Continuation lines hang under the first operand: 2 for the indent, plus the command and its
    // space. For "import INPUT ...", space is 6 and hang is 9, the width of "  import ".
    const std::size_t hang = space == std::string_view::npos ? 2 : space + 3;
    std::string out = "  ";
    for (char c : synopsis) {
        out += c;
        if (c == '\n') out.append(hang, ' ');
    }
    return out;
}

// roff: "-" is a hyphen unless written "\-", "\" starts an escape, and a
// line that starts with "." or "'" is a request.
std::string RoffEscape(std::string_view text) {
    std::string out;
    bool lineStart = true;
    for (char c : text) {
        // \& is a zero-width escape that keeps a line starting with "." or "'" from being read as
        // a request; lineStart is true at the start and after each line break.
        if (lineStart && (c == '.' || c == '\'')) out += "\\&";
        lineStart = c == '\n';
        // "\-" prints a minus sign, so option dashes are not set as hyphens; "\e" prints a
        // backslash.
        if (c == '-')
            out += "\\-";
        else if (c == '\\')
            out += "\\e";
        else
            out += c;
    }
    return out;
}

// A synopsis in roff: literal words bold, place holders (capitals) italic,
// brackets plain.
std::string RoffSynopsis(std::string_view synopsis) {
    std::string out;
    std::size_t start = 0;
    while (start < synopsis.size()) {
        std::size_t end = synopsis.find_first_of(" \n", start);
        if (end == std::string_view::npos) end = synopsis.size();
        std::string_view word = synopsis.substr(start, end - start);
        start = end + 1;
        if (word.empty()) continue;
        if (!out.empty()) out += ' ';
        // Brackets are peeled off and written plain around the styled word: "[DIR]" gives
        // "[\fIDIR\fR]" and "[--force]" gives "[\fB\-\-force\fR]".
        while (!word.empty() && word.front() == '[') {
            out += '[';
            word.remove_prefix(1);
        }
        std::size_t closing = 0;
        while (!word.empty() && word.back() == ']') {
            ++closing;
            word.remove_suffix(1);
        }
        // Only a leading ASCII capital marks a place holder: "A-B]" gives "\fIA\-B\fR]" and "list"
        // gives "\fBlist\fR".
        const bool placeHolder = !word.empty() && word.front() >= 'A' && word.front() <= 'Z';
        out += (placeHolder ? "\\fI" : "\\fB") + RoffEscape(word) + "\\fR";
        out.append(closing, ']');
    }
    return out;
}

// ASCII-only upper case for the .SH headings: "Exit status" gives "EXIT STATUS"; other bytes stay
// as they are.
std::string Upper(std::string_view text) {
    std::string out(text);
    for (char& c : out)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return out;
}

}  // namespace

std::string HelpText() {
    std::string out =
        "Usage: wordbook COMMAND ARGS...\n"
        "Works on the word books of the Wordlark word bar.\n"
        "\n"
        "Commands:\n";
    for (const CommandHelp& c : kCommands) {
        std::string synopsis = HelpSynopsis(c.synopsis);
        // A one-line synopsis with room beside the text is padded to kTextColumn: "  list [DIR]"
        // is 12 characters and gets 15 spaces. "  search [DIR] TEXT [--exact]" is 29, more than
        // 25, so its text goes below.
        if (synopsis.find('\n') == std::string::npos && synopsis.size() + 2 <= kTextColumn) {
            synopsis.append(kTextColumn - synopsis.size(), ' ');
            // Wrap indents its first line to kTextColumn as well; substr drops that indent,
            // because the padded synopsis stands in its place.
            out += synopsis + Wrap(c.text, kTextColumn).substr(kTextColumn);
        } else {
            out += synopsis + "\n" + Wrap(c.text, kTextColumn);
        }
    }
    for (const SectionHelp& s : kSections)
        out += "\n" + std::string(s.title) + ":\n" + Wrap(s.text, 2);
    out += "\nExamples:\n";
    for (std::string_view e : kExamples) out += "  " + std::string(e) + "\n";
    return out;
}

std::string ManPage(const std::string& version) {
    // .TH takes the title, section 1, the date, the source with the version, and the manual's
    // name; the version is escaped like any other text.
    std::string out = ".TH WORDBOOK 1 \"" + std::string(kDate) + "\" \"Wordlark " +
                      RoffEscape(version) + "\" \"User Commands\"\n";
    out +=
        ".SH NAME\n"
        "wordbook \\- list, show, search, check, convert, import, export and play\n"
        "Wordlark word books\n"
        ".SH SYNOPSIS\n";
    for (const CommandHelp& c : kCommands)
        out += "\\fBwordbook\\fR " + RoffSynopsis(c.synopsis) + "\n.br\n";
    out +=
        ".SH DESCRIPTION\n"
        "\\fBwordbook\\fR works from the shell on the word books of \\fBwordlark\\fR(1).\n"
        "A word book is a GBK text file \\fINAME\\fR.dst holding one entry a line:\n"
        "\\fIword\\fR[\\fIphonetic code\\fR]\\fImeaning\\fR.\n"
        ".SH COMMANDS\n";
    for (const CommandHelp& c : kCommands)
        out += ".TP\n" + RoffSynopsis(c.synopsis) + "\n" + RoffEscape(c.text) + "\n";
    for (const SectionHelp& s : kSections)
        out += ".SH " + Upper(s.title) + "\n" + RoffEscape(s.text) + "\n";
    out += ".SH EXAMPLES\n.nf\n";
    for (std::string_view e : kExamples) out += RoffEscape(e) + "\n";
    out += ".fi\n.SH SEE ALSO\n\\fBwordlark\\fR(1)\n";
    return out;
}

}  // namespace wl
