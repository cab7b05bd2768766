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
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "base/Convert.h"
#include "base/Errors.h"
#include "base/Gbk.h"
#include "base/LineReader.h"
#include "base/Notifier.h"
#include "base/Win32Text.h"
#include "player/KnownWords.h"
#include "player/PlayEngine.h"
#include "player/Player.h"
#include "wordbook/Phonetic.h"
#include "wordbook/TextListExport.h"
#include "wordbook/TextListImport.h"
#include "wordbook/WordListConvert.h"
#include "wordbook/WordStore.h"

namespace {

constexpr const char* kUsage =
    "Usage: wordbook COMMAND ARGS...\n"
    "\n"
    "Commands:\n"
    "  list DIR                 the word books (*.dst) of DIR, in catalogue order\n"
    "  show DIR BOOK            the entries of BOOK: number, word, phonetic, meaning\n"
    "  search DIR TEXT [--exact]\n"
    "                           every line of every book holding TEXT (with --exact:\n"
    "                           whose word is TEXT): number, word, phonetic, meaning, book\n"
    "  convert INPUT OUTPUT     convert a KM or WRD word list (GBK) into a word book\n"
    "  import INPUT OUTPUT [--columns wm|wpm] [--no-html]\n"
    "                           import a UTF-8 text word list (TSV, CSV, Anki) into a\n"
    "                           word book; columns word, meaning (wm) or word, phonetic,\n"
    "                           meaning (wpm) instead of the header or field count\n"
    "  export DIR BOOK OUTPUT   write BOOK as a UTF-8 TSV list (word, IPA, meaning)\n"
    "  play DIR BOOK [--count N] [--index I] [--replay K] [--random] [--range A-B]\n"
    "                [--skip-known]\n"
    "                           the indexes and words N play steps show (default 10),\n"
    "                           starting after index I (default 1, as a fresh start);\n"
    "                           --skip-known passes over the words marked as known\n"
    "                           (DIR/known/BOOK.known)\n"
    "  --help                   this text\n"
    "\n"
    "BOOK and TEXT are UTF-8; the output is UTF-8, one tab-separated row per line.\n"
    "After \"--\" every argument is taken as it stands (a TEXT such as \"--x\").\n";

// The player's messages (none expected without speech) go to standard error.
class StderrNotifier : public wl::Notifier {
  public:
    void Message(std::string_view text, std::string_view, wl::MsgIcon) override {
        std::fprintf(stderr, "wordbook: %.*s\n", static_cast<int>(text.size()), text.data());
    }
};

class UsageError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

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
    if (out.size() > (1U << 16)) {
        std::fwrite(out.data(), 1, out.size(), stdout);
        out.clear();
    }
}

// "--name": an option (a lone "--" ends the options).
bool IsOption(const std::string& arg) { return arg.size() > 2 && arg.compare(0, 2, "--") == 0; }

std::int32_t IntArg(const std::string& opt, const std::string& value) {
    if (auto v = wl::TryStrToInt(value)) return *v;
    throw UsageError(opt + " needs an integer, not \"" + value + "\"");
}

// A file or folder argument as the file calls take it: on Windows the
// ANSI code page (the arguments arrive as UTF-8), elsewhere unchanged.
std::string PathArg(const std::string& utf8) {
#ifdef _WIN32
    return wl::WideToPath(wl::Utf8ToWide(utf8));
#else
    return utf8;
#endif
}

void NeedFolder(const std::string& dir) {
    struct stat st {};
    if (::stat(dir.c_str(), &st) != 0 || !S_ISDIR(st.st_mode))
        throw wl::IoError("\"" + dir + "\" is not a folder");
}

// Loads BOOK (given in UTF-8) into state's lists; IoError when its file
// cannot be read, since the store's load is silent by design.
std::string LoadBook(wl::WordStore& store, const std::string& bookUtf8, wl::BarState& state) {
    const std::string name = wl::Utf8ToGbk(bookUtf8);
    const std::string path = store.BookPath(name);
    {
        wl::LineReader probe(path);
        struct stat st {};
        if (!probe.IsOpen() || ::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode))
            throw wl::IoError("cannot read the word book \"" + path + "\"");
    }
    store.LoadBook(name, state.words, state.phonetics, state.meanings);
    return name;
}

int List(const std::vector<std::string>& args) {
    if (args.size() != 1) throw UsageError("list needs DIR");
    wl::WordStore store(PathArg(args[0]));
    for (const std::string& n : store.BookNames()) Row({wl::GbkToUtf8(n)});
    return 0;
}

int Show(const std::vector<std::string>& args) {
    if (args.size() != 2) throw UsageError("show needs DIR and BOOK");
    NeedFolder(PathArg(args[0]));
    wl::WordStore store(PathArg(args[0]));
    wl::BarState state;
    LoadBook(store, args[1], state);
    for (std::size_t i = 0; i < state.words.size(); ++i)
        Row({std::to_string(i + 1), wl::GbkToUtf8(state.words[i]),
             wl::PhoneticToIpa(state.phonetics[i]), wl::GbkToUtf8(state.meanings[i])});
    return 0;
}

class PrintSink : public wl::SearchSink {
  public:
    void AddRow(const wl::SearchHit& h) override {
        Row({std::to_string(h.number), wl::GbkToUtf8(h.word), wl::PhoneticToIpa(h.phonetic),
             wl::GbkToUtf8(h.meaning), wl::GbkToUtf8(h.book)});
    }
    void SetStatus(const std::string&) override {}
};

int Search(const std::vector<std::string>& args) {
    std::vector<std::string> operands;
    bool exact = false;
    bool options = true;
    for (const std::string& arg : args) {
        if (options && arg == "--")
            options = false;
        else if (options && arg == "--exact")
            exact = true;
        else if (options && IsOption(arg))
            throw UsageError("unknown option " + arg);
        else
            operands.push_back(arg);
    }
    if (operands.size() != 2) throw UsageError("search needs DIR and TEXT");
    if (operands[1].empty()) throw UsageError("the search text is empty");
    wl::WordStore store(PathArg(operands[0]));
    PrintSink sink;
    store.SearchBooks(wl::Utf8ToGbk(operands[1]), exact, sink);
    return 0;
}

int Convert(const std::vector<std::string>& args) {
    if (args.size() != 2) throw UsageError("convert needs INPUT and OUTPUT");
    wl::ConvertWordList(PathArg(args[0]), PathArg(args[1]));
    return 0;
}

int Import(const std::vector<std::string>& args) {
    std::vector<std::string> operands;
    wl::ImportOptions options;
    bool opts = true;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& opt = args[i];
        if (opts && opt == "--") {
            opts = false;
        } else if (opts && opt == "--columns") {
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
        } else if (opts && IsOption(opt)) {
            throw UsageError("unknown option " + opt);
        } else {
            operands.push_back(opt);
        }
    }
    if (operands.size() != 2) throw UsageError("import needs INPUT and OUTPUT");
    const wl::ImportResult r =
        wl::ImportTextListFile(PathArg(operands[0]), PathArg(operands[1]), options);
    out += wl::ImportSummary(r) + "\n";
    return 0;
}

int Export(const std::vector<std::string>& args) {
    if (args.size() != 3) throw UsageError("export needs DIR, BOOK and OUTPUT");
    NeedFolder(PathArg(args[0]));
    wl::WordStore store(PathArg(args[0]));
    wl::BarState state;
    LoadBook(store, args[1], state);
    const std::size_t n =
        wl::ExportTextListFile(PathArg(args[2]), state.words, state.phonetics, state.meanings);
    out += std::to_string(n) + (n == 1 ? " entry\n" : " entries\n");
    return 0;
}

int Play(const std::vector<std::string>& args) {
    std::vector<std::string> operands;
    std::int32_t count = 10;
    wl::BarState state;
    state.wordIndex = 1;
    wl::PlaySwitches switches;
    bool options = true;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& opt = args[i];
        if (!options) {
            operands.push_back(opt);
            continue;
        }
        auto value = [&]() -> const std::string& {
            if (i + 1 >= args.size()) throw UsageError(opt + " needs args value");
            return args[++i];
        };
        if (opt == "--") {
            options = false;
        } else if (opt == "--count") {
            count = IntArg(opt, value());
            if (count < 0) throw UsageError("--count must not be negative");
        } else if (opt == "--index") {
            state.wordIndex = IntArg(opt, value());
        } else if (opt == "--replay") {
            state.repeatCount = IntArg(opt, value());
        } else if (opt == "--random") {
            state.playMode = 1;
        } else if (opt == "--skip-known") {
            switches.skipKnown = true;
        } else if (opt == "--range") {
            const std::string& r = value();
            const auto dash = r.find('-', 1);
            if (dash == std::string::npos) throw UsageError("--range needs A-B, not \"" + r + "\"");
            state.rangeStart = IntArg(opt, r.substr(0, dash));
            state.rangeEnd = IntArg(opt, r.substr(dash + 1));
        } else if (IsOption(opt)) {
            throw UsageError("unknown option " + opt);
        } else {
            operands.push_back(opt);
        }
    }
    if (operands.size() != 2) throw UsageError("play needs DIR and BOOK");
    NeedFolder(PathArg(operands[0]));
    wl::WordStore store(PathArg(operands[0]));
    const std::string name = LoadBook(store, operands[1], state);
    if (state.words.empty())
        throw wl::IoError("the word book \"" + operands[1] + "\" has no words");
    if (switches.skipKnown) {
        state.dataPath = PathArg(operands[0]);
        wl::LoadKnownWords(state, name);
        if (!state.knownError.empty()) throw wl::IoError(state.knownError);
    }
    // The bar's player, stepped here without a clock or speech.
    StderrNotifier notifier;
    wl::Player::Options playerOptions;
    playerOptions.dataPath = state.dataPath;
    wl::Player player(playerOptions, notifier, std::move(state));
    player.SetSwitch(wl::PlayerSwitch::SkipKnown, switches.skipKnown);
    player.SetInterval(3000);
    for (std::int32_t i = 0; i < count; ++i) {
        const wl::StepResult& r = player.Step();
        if (r.allKnown) {
            std::fwrite(out.data(), 1, out.size(), stdout);
            out.clear();
            std::fflush(stdout);
            std::fprintf(stderr, "wordbook: every word play can reach is marked as known\n");
            break;
        }
        Row({std::to_string(player.State().wordIndex), wl::GbkToUtf8(r.word)});
    }
    return 0;
}

#ifdef _WIN32
// The arguments as UTF-8, as on Linux: the narrow argv holds them in the
// ANSI code page, which cannot carry every word.
std::vector<std::string> Utf8Arguments() {
    std::vector<std::string> args;
    int count = 0;
    LPWSTR* wide = CommandLineToArgvW(GetCommandLineW(), &count);
    if (wide == nullptr) return args;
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
    for (const std::string& a : args) {
        if (a == "--") break;
        if (a == "--help" || a == "-h") {
            std::fputs(kUsage, stdout);
            return 0;
        }
    }
    if (args.empty()) {
        std::fputs(kUsage, stderr);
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
        std::fwrite(out.data(), 1, out.size(), stdout);
        std::fprintf(stderr, "wordbook: %s\nTry 'wordbook --help'.\n", e.what());
        return 2;
    } catch (const std::exception& e) {
        std::fwrite(out.data(), 1, out.size(), stdout);
        std::fflush(stdout);
        std::fprintf(stderr, "wordbook: %s\n", e.what());
        return 1;
    }
    std::fwrite(out.data(), 1, out.size(), stdout);
    if (std::fflush(stdout) != 0 || std::ferror(stdout)) {
        std::fprintf(stderr, "wordbook: cannot write the output: %s\n", std::strerror(errno));
        return 1;
    }
    return rc;
}
