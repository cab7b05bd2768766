// wordbook: the word book store from the command line. Results go to
// stdout as UTF-8, tab-separated; messages go to stderr.

#include <sys/stat.h>

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#include <windows.h>
// after windows.h, which it needs
#include <shellapi.h>
#endif

#include <cstdio>
#include <cstring>
#include <exception>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "BookCheck.h"
#include "Help.h"
#include "ProgramFolder.h"
#include "base/Convert.h"
#include "base/Errors.h"
#include "base/Gbk.h"
#include "base/LineReader.h"
#include "base/Notifier.h"
#include "base/Win32Text.h"
#include "player/DataFolders.h"
#include "player/KnownWords.h"
#include "player/PlayEngine.h"
#include "player/Player.h"
#include "wordbook/Phonetic.h"
#include "wordbook/TextListExport.h"
#include "wordbook/TextListImport.h"
#include "wordbook/WordListConvert.h"
#include "wordbook/WordStore.h"

namespace {

// The player's messages (none expected without speech) go to standard error.
class StderrNotifier : public wl::Notifier {
  public:
    // Title and icon are dropped; %.*s prints the view by its length, since a string_view need not
    // end in a null byte.
    void Message(std::string_view text, std::string_view, wl::MsgIcon) override {
        std::fprintf(stderr, "wordbook: %.*s\n", static_cast<int>(text.size()), text.data());
    }
};

// Thrown for a malformed command line: main catches it apart from other exceptions, points to
// --help and exits with 2 rather than 1.
class UsageError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// Buffered standard output of every command: Row writes it out past 64 KiB, and main writes what
// is left at the end or before an error message, so rows made before a failure still appear.
std::string out;

void Row(std::initializer_list<std::string> fields) {
    bool first = true;
    for (const std::string& f : fields) {
        if (!first) out += '\t';
        first = false;
        // A tab or line break inside a field would break the row.
        for (char c : f) out += (c == '\t' || c == '\n' || c == '\r') ? ' ' : c;
    }
    out += '\n';
    // Flushes once the buffer passes 65536 bytes, so a large book is not held whole in memory.
    if (out.size() > (1U << 16)) {
        std::fwrite(out.data(), 1, out.size(), stdout);
        out.clear();
    }
}

// "--name": an option (a lone "--" ends the options).
bool IsOption(const std::string& arg) { return arg.size() > 2 && arg.compare(0, 2, "--") == 0; }

// The parsed value, or a UsageError that names the option and quotes the bad text.
std::int32_t IntArg(const std::string& opt, const std::string& value) {
    if (auto v = wl::TryStrToInt(value)) return *v;
    throw UsageError(opt + " needs an integer, not \"" + value + "\"");
}

// A file or folder argument as the file calls take it: on Windows the
// ANSI code page (the arguments arrive as UTF-8), elsewhere unchanged.
std::string PathArg(const std::string& utf8) {
#ifdef _WIN32
    // UTF-8 to wide characters, then to the encoding the file calls take.
    return wl::WideToPath(wl::Utf8ToWide(utf8));
#else
    return utf8;
#endif
}

// A missing path, or one that is not a folder, is an IoError with exit status 1, not a usage
// error.
void NeedFolder(const std::string& dir) {
    struct stat st {};
    if (::stat(dir.c_str(), &st) != 0 || !S_ISDIR(st.st_mode))
        throw wl::IoError("\"" + dir + "\" is not a folder");
}

bool Exists(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0;
}

// The books a command works on: a folder given as DIR, or the program's
// own (portable: its data folder; installed: the shipped books and the
// learner's, as the bar's catalogue).
struct BookFolders {
    std::string books;    // DIR, or the shipped books
    std::string learner;  // the learner's folder; DIR when given
    // Set only when DIR was given; books and learner are then the same folder.
    bool given = false;
};

// Without the program's folder there is nothing to find the books from, so the user must give DIR.
BookFolders ProgramBookFolders() {
    const std::string program = wl::ProgramFolder();
    if (program.empty()) throw wl::IoError("cannot find the folder of the program file: give DIR");
    const wl::DataFolders f = wl::LocateDataFolders(
        program, wl::InstallLayout{WORDLARK_REL_DATADIR, WORDLARK_REL_LIBDIR}, wl::ProcessEnv);
    return BookFolders{f.shippedPath, f.learnerPath, false};
}

// Takes DIR off the front of operands when they are one more than the
// command needs; with exactly as many, the program's folders. Anything else
// is a usage error ("show needs [DIR] BOOK").
BookFolders TakeFolder(std::vector<std::string>& operands, std::size_t needed,
                       const std::string& usage) {
    // Show needs 1 operand: "show gre" keeps gre as BOOK and uses the program's folders; "show
    // words gre" takes words as DIR and leaves gre; three operands are a usage error.
    if (operands.size() == needed + 1) {
        const std::string dir = PathArg(operands.front());
        operands.erase(operands.begin());
        NeedFolder(dir);
        return BookFolders{dir, dir, true};
    }
    if (operands.size() != needed) throw UsageError(usage);
    return ProgramBookFolders();
}

// The catalogue over the folders (one folder when DIR was given).
wl::WordStore OpenStore(const BookFolders& f) {
    // With DIR the learner folder is passed empty, so the catalogue holds that one folder only.
    return wl::WordStore(f.books, f.given ? std::string() : f.learner);
}

// Options that take no value, and the operands, of a command line; throws
// on any other option.
std::vector<std::string> Operands(const std::vector<std::string>& args,
                                  std::initializer_list<std::pair<const char*, bool*>> flags) {
    std::vector<std::string> operands;
    bool options = true;
    for (const std::string& arg : args) {
        // After "--" no argument is a flag or an option, so "--exact" there is search text.
        if (options && arg == "--") {
            options = false;
            continue;
        }
        bool* flag = nullptr;
        for (const auto& [name, target] : flags)
            if (options && arg == name) flag = target;
        if (flag != nullptr)
            *flag = true;
        else if (options && IsOption(arg))
            throw UsageError("unknown option " + arg);
        else
            operands.push_back(arg);
    }
    return operands;
}

// Convert and import never replace a file unasked.
void NeedNewOutput(const std::string& path, bool force) {
    // force skips the check; a folder at path also counts as existing.
    if (!force && Exists(path))
        throw wl::IoError("\"" + path + "\" exists; give --force to replace it");
}

// Loads BOOK (given in UTF-8) into state's lists; IoError when its file
// cannot be read, since the store's load is silent by design.
std::string LoadBook(wl::WordStore& store, const std::string& bookUtf8, wl::BarState& state) {
    // Book names in the store are GBK, so the UTF-8 operand is converted first.
    const std::string name = wl::Utf8ToGbk(bookUtf8);
    const std::string path = store.BookPath(name);
    {
        // The probe is scoped so its file closes before the store loads; the stat test also turns
        // away a path that is not a regular file.
        wl::LineReader probe(path);
        struct stat st {};
        if (!probe.IsOpen() || ::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode))
            throw wl::IoError("cannot read the word book \"" + path + "\"");
    }
    store.LoadBook(name, state.words, state.phonetics, state.meanings);
    // The GBK name, which Play needs to find the book's known words.
    return name;
}

int List(const std::vector<std::string>& args) {
    std::vector<std::string> operands = Operands(args, {});
    const BookFolders folders = TakeFolder(operands, 0, "list takes at most DIR");
    wl::WordStore store = OpenStore(folders);
    for (const std::string& n : store.BookNames()) Row({wl::GbkToUtf8(n)});
    return 0;
}

int Show(const std::vector<std::string>& args) {
    std::vector<std::string> operands = Operands(args, {});
    const BookFolders folders = TakeFolder(operands, 1, "show needs [DIR] BOOK");
    wl::WordStore store = OpenStore(folders);
    wl::BarState state;
    LoadBook(store, operands[0], state);
    // Entries are numbered from 1 as printed, and phonetic codes are shown as IPA.
    for (std::size_t i = 0; i < state.words.size(); ++i)
        Row({std::to_string(i + 1), wl::GbkToUtf8(state.words[i]),
             wl::PhoneticToIpa(state.phonetics[i]), wl::GbkToUtf8(state.meanings[i])});
    return 0;
}

class PrintSink : public wl::SearchSink {
  public:
    // Each hit becomes one row; status messages are dropped, so standard output holds rows only.
    void AddRow(const wl::SearchHit& h) override {
        Row({std::to_string(h.number), wl::GbkToUtf8(h.word), wl::PhoneticToIpa(h.phonetic),
             wl::GbkToUtf8(h.meaning), wl::GbkToUtf8(h.book)});
    }
    void SetStatus(const std::string&) override {}
};

int Search(const std::vector<std::string>& args) {
    bool exact = false;
    std::vector<std::string> operands = Operands(args, {{"--exact", &exact}});
    const BookFolders folders = TakeFolder(operands, 1, "search needs [DIR] TEXT");
    // An empty TEXT is refused before the store is opened.
    if (operands[0].empty()) throw UsageError("the search text is empty");
    wl::WordStore store = OpenStore(folders);
    PrintSink sink;
    store.SearchBooks(wl::Utf8ToGbk(operands[0]), exact, sink);
    return 0;
}

int Check(const std::vector<std::string>& args) {
    std::vector<std::string> operands = Operands(args, {});
    const BookFolders folders = TakeFolder(operands, 1, "check needs [DIR] BOOK");
    wl::WordStore store = OpenStore(folders);
    const std::string path = store.BookPath(wl::Utf8ToGbk(operands[0]));
    struct stat st {};
    // A missing book, or a path that is a folder, is an IoError before CheckBook reads it.
    if (::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode))
        throw wl::IoError("cannot read the word book \"" + path + "\"");
    const wl::BookCheck check = wl::CheckBook(path);
    // Each line is decoded by the book's encoding: invalid UTF-8 bytes become U+FFFD, GBK is
    // converted to UTF-8.
    for (const wl::BrokenLine& b : check.broken)
        Row({std::to_string(b.number), b.problem,
             check.utf8 ? wl::ValidUtf8(b.text) : wl::GbkToUtf8(b.text)});
    // A summary after the rows, not passed through Row: "1 line, 0 broken" or "40 lines, 2
    // broken".
    out += std::to_string(check.lines) + (check.lines == 1 ? " line, " : " lines, ") +
           std::to_string(check.broken.size()) + " broken\n";
    // Any broken line gives exit status 1.
    return check.broken.empty() ? 0 : 1;
}

int Convert(const std::vector<std::string>& args) {
    bool force = false;
    const std::vector<std::string> operands = Operands(args, {{"--force", &force}});
    // Convert takes no DIR: INPUT and OUTPUT are paths, not book names.
    if (operands.size() != 2) throw UsageError("convert needs INPUT and OUTPUT");
    NeedNewOutput(PathArg(operands[1]), force);
    wl::ConvertWordList(PathArg(operands[0]), PathArg(operands[1]));
    return 0;
}

int Import(const std::vector<std::string>& args) {
    std::vector<std::string> operands;
    wl::ImportOptions options;
    bool force = false;
    bool opts = true;
    // Parsed here rather than with Operands, since --columns takes the next argument as its value.
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& opt = args[i];
        if (opts && opt == "--") {
            opts = false;
        } else if (opts && opt == "--columns") {
            // "--columns" as the last argument has no value and is a usage error.
            if (i + 1 >= args.size()) throw UsageError("--columns needs wm or wpm");
            const std::string& v = args[++i];
            if (v == "wm")
                options.columns = wl::ImportColumns::WordMeaning;
            else if (v == "wpm")
                options.columns = wl::ImportColumns::WordPhoneticMeaning;
            else
                throw UsageError("--columns needs wm or wpm, not \"" + v + "\"");
        } else if (opts && opt == "--no-html") {
            options.html = false;
        } else if (opts && opt == "--force") {
            force = true;
        } else if (opts && IsOption(opt)) {
            throw UsageError("unknown option " + opt);
        } else {
            operands.push_back(opt);
        }
    }
    if (operands.size() != 2) throw UsageError("import needs INPUT and OUTPUT");
    NeedNewOutput(PathArg(operands[1]), force);
    const wl::ImportResult r =
        wl::ImportTextListFile(PathArg(operands[0]), PathArg(operands[1]), options);
    out += wl::ImportSummary(r) + "\n";
    return 0;
}

int Export(const std::vector<std::string>& args) {
    std::vector<std::string> operands = Operands(args, {});
    // Two operands are BOOK and OUTPUT; a third in front of them is DIR.
    const BookFolders folders = TakeFolder(operands, 2, "export needs [DIR] BOOK OUTPUT");
    wl::WordStore store = OpenStore(folders);
    wl::BarState state;
    LoadBook(store, operands[0], state);
    // OUTPUT is a path and goes through PathArg, while BOOK was turned into GBK in LoadBook.
    const std::size_t n =
        wl::ExportTextListFile(PathArg(operands[1]), state.words, state.phonetics, state.meanings);
    // n is the count ExportTextListFile returns: "1 entry", otherwise "n entries".
    out += std::to_string(n) + (n == 1 ? " entry\n" : " entries\n");
    return 0;
}

int Play(const std::vector<std::string>& args) {
    std::vector<std::string> operands;
    std::int32_t count = 10;
    wl::BarState state;
    state.wordIndex = 1;  // the bar's first start: word 2 counts as shown
    bool indexGiven = false;
    wl::PlaySwitches switches;
    bool options = true;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& opt = args[i];
        if (!options) {
            operands.push_back(opt);
            continue;
        }
        // Takes the argument after the option and moves i past it, so the loop does not read the
        // value as an operand.
        auto value = [&]() -> const std::string& {
            if (i + 1 >= args.size()) throw UsageError(opt + " needs a value");
            return args[++i];
        };
        if (opt == "--") {
            options = false;
        } else if (opt == "--count") {
            count = IntArg(opt, value());
            if (count < 0) throw UsageError("--count must not be negative");
        } else if (opt == "--index") {
            // Counted from 1, as printed; the player counts from 0.
            const std::int32_t index = IntArg(opt, value());
            // index - 1 would overflow for the smallest int32; every other value is passed on.
            if (index == std::numeric_limits<std::int32_t>::min())
                throw UsageError("--index is out of range");
            state.wordIndex = index - 1;
            indexGiven = true;
        } else if (opt == "--replay") {
            state.repeatCount = IntArg(opt, value());
        } else if (opt == "--random") {
            state.playMode = 1;
        } else if (opt == "--skip-known") {
            switches.skipKnown = true;
        } else if (opt == "--range") {
            const std::string& r = value();
            // The search starts at 1 so a sign on A is not taken as the dash: "-3-5" splits into
            // -3 and 5 and is then refused by A >= 1. "5-20" gives rangeStart 4 and rangeEnd 20.
            const auto dash = r.find('-', 1);
            if (dash == std::string::npos) throw UsageError("--range needs A-B, not \"" + r + "\"");
            // Words A to B counted from 1: the player's range runs from
            // index A - 1 up to, not including, index B.
            const std::int32_t first = IntArg(opt, r.substr(0, dash));
            const std::int32_t last = IntArg(opt, r.substr(dash + 1));
            if (first < 1 || last < first)
                throw UsageError("--range needs A-B with 1 <= A <= B, not \"" + r + "\"");
            state.rangeStart = first - 1;
            state.rangeEnd = last;
        } else if (IsOption(opt)) {
            throw UsageError("unknown option " + opt);
        } else {
            operands.push_back(opt);
        }
    }
    // Folders are taken after all options are read, so options may stand before or after the
    // operands.
    const BookFolders folders = TakeFolder(operands, 1, "play needs [DIR] BOOK");
    // A range without --index starts at its first word, as a bookmark does.
    if (!indexGiven && state.rangeStart != state.rangeEnd) state.wordIndex = state.rangeStart - 1;
    wl::WordStore store = OpenStore(folders);
    const std::string name = LoadBook(store, operands[0], state);
    // An empty book is an IoError, exit status 1, before any player is built.
    if (state.words.empty())
        throw wl::IoError("the word book \"" + operands[0] + "\" has no words");
    if (switches.skipKnown) {
        // Known words are looked up in the learner's folder, which is DIR when one was given;
        // dataPath is set only here.
        state.dataPath = folders.learner;
        wl::LoadKnownWords(state, name);
        // A failed read of the known words is an error, not an empty list.
        if (!state.knownError.empty()) throw wl::IoError(state.knownError);
    }
    // The bar's player, stepped here without a clock or speech.
    StderrNotifier notifier;
    wl::Player::Options playerOptions;
    playerOptions.dataPath = state.dataPath;
    // The state, lists and settings included, is moved into the player, so from here it is read
    // through player.State().
    wl::Player player(playerOptions, notifier, std::move(state));
    player.SetSwitch(wl::PlayerSwitch::SkipKnown, switches.skipKnown);
    player.SetInterval(3000);
    for (std::int32_t i = 0; i < count; ++i) {
        const wl::StepResult& r = player.Step();
        // Buffered rows and stdout are flushed before the message so the rows come first; play
        // then stops with exit status 0.
        if (r.allKnown) {
            std::fwrite(out.data(), 1, out.size(), stdout);
            out.clear();
            std::fflush(stdout);
            std::fprintf(stderr, "wordbook: every word play can reach is marked as known\n");
            break;
        }
        // The index after the step, plus 1 to count from 1; widened to 64 bits so the largest
        // int32 index cannot overflow.
        Row({std::to_string(std::int64_t{player.State().wordIndex} + 1), wl::GbkToUtf8(r.word)});
    }
    return 0;
}

#ifdef _WIN32
// The arguments as UTF-8, as on Linux: the narrow argv holds them in the
// ANSI code page, which cannot carry every word.
std::vector<std::string> Utf8Arguments() {
    std::vector<std::string> args;
    int count = 0;
    // A null result leaves args empty, and main then prints the help to standard error with exit
    // status 2.
    LPWSTR* wide = CommandLineToArgvW(GetCommandLineW(), &count);
    if (wide == nullptr) return args;
    // Starts at 1 to skip the program's name, as argv + 1 does elsewhere.
    for (int i = 1; i < count; ++i) args.push_back(wl::WideToUtf8(wide[i]));
    LocalFree(wide);
    return args;
}
#endif

}  // namespace

int main(int argc, char** argv) {
#ifdef _WIN32
    // Output bytes exactly as on Linux: UTF-8 with "\n" line ends.
    _setmode(_fileno(stdout), _O_BINARY);
    std::vector<std::string> args = Utf8Arguments();
    (void)argc;
    (void)argv;
#else
    std::vector<std::string> args(argv + 1, argv + argc);
#endif
    // --help, -h and --man are honoured anywhere before "--": "wordbook show --help" prints the
    // help, while "wordbook search -- --help" searches for "--help".
    for (const std::string& a : args) {
        if (a == "--") break;
        if (a == "--help" || a == "-h") {
            std::fputs(wl::HelpText().c_str(), stdout);
            return 0;
        }
        if (a == "--man") {
            std::fputs(wl::ManPage(WORDLARK_VERSION).c_str(), stdout);
            return 0;
        }
    }
    // No command is a usage error: the help goes to standard error with exit status 2.
    if (args.empty()) {
        std::fputs(wl::HelpText().c_str(), stderr);
        return 2;
    }
    const std::string cmd = args.front();
    args.erase(args.begin());
    int rc = 0;
    try {
        if (cmd == "list")
            rc = List(args);
        else if (cmd == "show")
            rc = Show(args);
        else if (cmd == "search")
            rc = Search(args);
        else if (cmd == "check")
            rc = Check(args);
        else if (cmd == "convert")
            rc = Convert(args);
        else if (cmd == "import")
            rc = Import(args);
        else if (cmd == "export")
            rc = Export(args);
        else if (cmd == "play")
            rc = Play(args);
        else
            throw UsageError("unknown command \"" + cmd + "\"");
    } catch (const UsageError& e) {
        // Rows already buffered are written before the message; usage errors give 2, any other
        // exception 1.
        std::fwrite(out.data(), 1, out.size(), stdout);
        std::fprintf(stderr, "wordbook: %s\nTry 'wordbook --help'.\n", e.what());
        return 2;
    } catch (const std::exception& e) {
        std::fwrite(out.data(), 1, out.size(), stdout);
        // stdout is flushed before the message on stderr, so the two come out in order.
        std::fflush(stdout);
        std::fprintf(stderr, "wordbook: %s\n", e.what());
        return 1;
    }
    std::fwrite(out.data(), 1, out.size(), stdout);
    // A failed write of the last output, seen by fflush or the stream's error flag, overrides rc
    // with status 1.
    if (std::fflush(stdout) != 0 || std::ferror(stdout)) {
        std::fprintf(stderr, "wordbook: cannot write the output: %s\n", std::strerror(errno));
        return 1;
    }
    return rc;
}
