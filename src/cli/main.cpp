// norda-cli: job files in batches, without the screens. Each command takes one
// or many job files; many are processed in parallel on all cores.
//   check FILE...     reports files that cannot be read as job files and rooms
//                     whose stored quantities differ from a fresh calculation
//   recalc FILE...    recomputes those rooms and rewrites the file (--dry-run lists)
//   tally FILE        the tally as a table (or --csv), --mode all|marked|unmarked
//   pdf FILE          data sheets (--rooms A-B) and/or tally sheets (--tally)
//   export FILE...    the workbook (--xlsx, the default) or CSV files (--csv)
//   estimate FILE     the priced bill (見積内訳書) from a price list: a table, or
//                     --xlsx, --csv or --pdf
// Nothing is written over an input, a job file or catalogue name, or an existing
// file (without --overwrite); the checks come before any work. Help and
// messages are Japanese under a Japanese locale, English otherwise.
#include "cli_text.h"
#include "document/recalculation.h"
#include "estimate/estimate_sheet.h"
#include "estimate/estimate_workbook.h"
#include "input_file.h"
#include "norda_version.h"
#include "output_rules.h"
#include "project/job_file.h"
#include "project/numbers.h"
#include "reports/export.h"
#include "reports/pdf_output.h"
#include "reports/print_sink.h"
#include "reports/tally.h"
#include "text_width.h"

#include <QCommandLineParser>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLibraryInfo>
#include <QMutex>
#include <QTranslator>
#include <QtConcurrent>

#include <atomic>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <memory>
#include <optional>

#ifdef Q_OS_WIN
#include <io.h>
// The Windows C runtime names the function _isatty; the alias lets overFiles and check ask
// isatty(2) on both platforms.
#define isatty _isatty
#else
#include <unistd.h>
#endif

namespace {

// Exit statuses, the same for every command. Per file, an unreadable file (3)
// outweighs a finding or a failed write (1).
enum Exit {
    // The numbers are ordered by weight. Outcome::fail and overFiles keep the larger with
    // std::max, so 3 beats 1 within a file and the worst file decides the exit.
    kOk = 0,
    kFindings = 1, // check: rooms not as calculated; others: an output not written
    // A wrong command line, returned from main before any file is read.
    kUsage = 2,
    kUnreadable = 3, // an input could not be read as a job file
    kRefused = 4,    // refused before any work: an output would destroy a file
};

// One stream on standard output, made on first use and shared by every command. overFiles flushes
// it before each file's errors so the two keep their order on a terminal.
QTextStream& out() {
    static QTextStream s(stdout);
    return s;
}
void err(const QString& line) {
    // Serialises whole lines, because Qt's messages, routed here by the handler installed in main,
    // can come from any thread while overFiles runs.
    static QMutex lock;
    QMutexLocker guard(&lock);
    // The text goes out in the local 8-bit encoding, with one newline per call.
    std::fprintf(stderr, "%s\n", line.toLocal8Bit().constData());
}

// ---- language ------------------------------------------------------------

// Japanese when the locale of messages says so: the first of LC_ALL,
// LC_MESSAGES and LANG that is set, as the C library chooses it.
bool japaneseLocale() {
    // Example: with LC_ALL unset, LC_MESSAGES=C and LANG=ja_JP.UTF-8, the result is English,
    // because LC_MESSAGES is the first one set and does not begin with ja.
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const QByteArray value = qgetenv(name);
        if (!value.isEmpty())
            return value.startsWith("ja");
    }
    return false;
}

void installTranslations(QCoreApplication& app) {
    if (!japaneseLocale())
        return;
    // Both translators belong to app and go with it. A translation that does not load is simply
    // not installed, so the texts stay English.
    auto* own = new QTranslator(&app);
    if (own->load(QStringLiteral(":/i18n/norda-cli_ja.qm")))
        QCoreApplication::installTranslator(own);
    // Qt's own texts (the command-line parser's errors), where Qt's translation
    // is installed.
    auto* qt = new QTranslator(&app);
    // Loads qtbase for Japanese from the folder where Qt keeps its translations.
    if (qt->load(QLocale(QLocale::Japanese, QLocale::Japan), QStringLiteral("qtbase"),
                 QStringLiteral("_"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(qt);
}

// ---- help ----------------------------------------------------------------

struct OptionHelp {
    QString names; // "-o, --output <path>"
    QString text;
};

struct Command {
    QString name;
    QString files; // FILE or FILE...
    QString summary;
    QString description;
    QList<OptionHelp> options;
    QStringList examples;
    QString exits;
};

QString helpOptionsLine() { return Cli::tr("this help (--help-all: the help of every command)"); }

// The one table behind the general help, each command's help, --help-all and main's lookup of the
// command name; the order here is the order in which commands are listed. Its texts pass through
// Cli::tr when it is called, so it must run after installTranslations.
QList<Command> commands() {
    const QString help = QStringLiteral("-h, --help");
    // One text for --mode, shared by tally, pdf and estimate.
    const QString modeText =
        Cli::tr("rooms tallied: all (default), marked (name begins with ＊) or unmarked");
    return {
        {QStringLiteral("check"),
         Cli::tr("FILE..."),
         Cli::tr("files that are not job files, rooms whose quantities are not as calculated"),
         Cli::tr("Reads each job file and computes every named room afresh from what was\n"
                 "entered. Writes nothing. Each finding is one line on standard output,\n"
                 "tab-separated: file, room number, room name, what differs (quantities\n"
                 "not as calculated, or a quantity too large for a number). Files that\n"
                 "cannot be read are named on standard error with the reason."),
         {{help, helpOptionsLine()}},
         {QStringLiteral("norda-cli check 現場/*.nrd"),
          QStringLiteral("norda-cli check 現場/*.nrd | cut -f1 | sort -u")},
         Cli::tr("0 every file read and as calculated, 1 findings, 2 a wrong command line,\n"
                 "3 a file could not be read (this outweighs 1)")},
        {QStringLiteral("recalc"),
         Cli::tr("FILE..."),
         Cli::tr("recompute those rooms and rewrite the files"),
         Cli::tr("Computes every named room afresh and rewrites the job file where a room's\n"
                 "stored quantities differ; nothing else of the file changes. Only files\n"
                 "whose names end in .nrd are rewritten, and only when they have the shape\n"
                 "the program writes (a text that merely reads as a job file is refused).\n"
                 "The same file given twice is refused before any work."),
         {{QStringLiteral("--dry-run"), Cli::tr("list the rooms, write nothing")},
          {QStringLiteral("--force"), Cli::tr("rewrite job files whose names do not end in .nrd")},
          {help, helpOptionsLine()}},
         {QStringLiteral("norda-cli recalc --dry-run 現場/*.nrd && norda-cli recalc 現場/*.nrd")},
         Cli::tr("0 done, 1 a file could not be written, 2 a wrong command line,\n"
                 "3 a file could not be read, 4 refused before any work")},
        {QStringLiteral("tally"),
         Cli::tr("FILE"),
         Cli::tr("the material tally as a table or CSV"),
         Cli::tr("The tally of the tally screen, every name of a category (not only the\n"
                 "30 the screen holds), with its unit, as a table on standard output; or\n"
                 "the tally as CSV (UTF-8)."),
         {{QStringLiteral("--mode <mode>"), modeText},
          {QStringLiteral("--csv"), Cli::tr("CSV (UTF-8) instead of the table")},
          {help, helpOptionsLine()}},
         {QStringLiteral("norda-cli tally 現場/本社.nrd --mode marked"),
          QStringLiteral("norda-cli tally 現場/本社.nrd --csv > 本社_集計.csv")},
         Cli::tr("0 done, 2 a wrong command line, 3 the file could not be read")},
        {QStringLiteral("pdf"),
         Cli::tr("FILE"),
         Cli::tr("data sheets and/or tally sheets to PDF"),
         Cli::tr("Prints data sheets (every named room, or --rooms) and/or the tally sheets\n"
                 "to one PDF. Without -o the PDF is <job>_データ表.pdf (or _集計表.pdf)\n"
                 "beside the job file. The PDF is never written over its job file or a\n"
                 "name ending in .nrd or .zai, and over an existing file only with\n"
                 "--overwrite."),
         {{QStringLiteral("--rooms <A-B>"), Cli::tr("data sheets of rooms A to B (1-60)")},
          {QStringLiteral("--tally"), Cli::tr("the tally sheets of the six categories")},
          {QStringLiteral("--mode <mode>"), modeText},
          {QStringLiteral("-o, --output <path>"), Cli::tr("the PDF file to write")},
          {QStringLiteral("--overwrite"), Cli::tr("replace the PDF when it exists")},
          {help, helpOptionsLine()}},
         {QStringLiteral("norda-cli pdf 現場/本社.nrd --rooms 3-12 --tally -o 本社.pdf")},
         Cli::tr("0 done, 1 the PDF could not be written, 2 a wrong command line,\n"
                 "3 the file could not be read, 4 refused before any work")},
        {QStringLiteral("export"),
         Cli::tr("FILE..."),
         Cli::tr("workbooks (.xlsx) or CSV files"),
         Cli::tr("Writes <job>_集計.xlsx (or <job>_集計.csv and <job>_部屋一覧.csv) for\n"
                 "each job file, beside it or into the folder -o names (made when\n"
                 "missing). Before any work it refuses two inputs that would write one\n"
                 "output, an output that would replace an input, and outputs that exist\n"
                 "already (unless --overwrite)."),
         {{QStringLiteral("--xlsx"), Cli::tr("an Excel workbook (the default)")},
          {QStringLiteral("--csv"), Cli::tr("CSV files (UTF-8) instead")},
          {QStringLiteral("-o, --output <folder>"),
           Cli::tr("the folder to write into (default: beside each file)")},
          {QStringLiteral("--overwrite"), Cli::tr("replace outputs that exist")},
          {help, helpOptionsLine()}},
         {QStringLiteral("norda-cli export 現場/*.nrd -o 書き出し")},
         Cli::tr("0 done, 1 a file could not be written, 2 a wrong command line,\n"
                 "3 a file could not be read, 4 refused before any work")},
        {QStringLiteral("estimate"),
         Cli::tr("FILE"),
         Cli::tr("the priced bill (見積内訳書) from a price list"),
         Cli::tr("Prices every name of the tally from a price list (the CSV the program's\n"
                 "price screen keeps; without --prices, <job>_単価表.csv beside the job\n"
                 "file): amount = quantity as shown x unit price, to whole yen by the\n"
                 "list's rule, subtotals per category, total, consumption tax, grand\n"
                 "total; names without a price are listed and counted. Without a format\n"
                 "the bill is a table on standard output; with one it is written to -o\n"
                 "(default <job>_見積内訳書.xlsx, .csv or .pdf beside the job file), never\n"
                 "over an input, a job file or catalogue, and over an existing file only\n"
                 "with --overwrite."),
         {{QStringLiteral("--prices <list.csv>"), Cli::tr("the price list (単価表, UTF-8 CSV)")},
          {QStringLiteral("--mode <mode>"), modeText},
          {QStringLiteral("--rounding <rule>"),
           Cli::tr("amounts to whole yen: down (切り捨て), half (四捨五入) or up (切り上げ);\n"
                   "default: the list's rule")},
          {QStringLiteral("--tax <percent>"),
           Cli::tr("the consumption tax rate (default: the list's, 10)")},
          {QStringLiteral("--xlsx"), Cli::tr("an Excel workbook, the bill as its first sheet")},
          {QStringLiteral("--csv"), Cli::tr("CSV (UTF-8)")},
          {QStringLiteral("--pdf"), Cli::tr("the printed bill as PDF")},
          {QStringLiteral("-o, --output <path>"), Cli::tr("the file to write")},
          {QStringLiteral("--overwrite"), Cli::tr("replace the file when it exists")},
          {help, helpOptionsLine()}},
         {QStringLiteral("norda-cli estimate 現場/本社.nrd --prices 単価表.csv"),
          QStringLiteral(
              "norda-cli estimate 現場/本社.nrd --prices 単価表.csv --xlsx -o 本社見積.xlsx")},
         Cli::tr("0 done, 1 the file could not be written or a figure overflowed,\n"
                 "2 a wrong command line, 3 the job file or the price list could not be\n"
                 "read, 4 refused before any work")},
    };
}

// Indents every line, the first included: "a\nb" with 2 gives "  a\n  b".
QString indented(const QString& text, int columns) {
    const QString pad(columns, u' ');
    return pad + QString(text).replace(u'\n', u'\n' + pad);
}

QString optionLines(const QList<OptionHelp>& options) {
    // The widest option name, in the columns cli::columnsOf counts, sets where every description
    // starts: three columns past it.
    int width = 0;
    for (const OptionHelp& o : options)
        width = std::max(width, cli::columnsOf(o.names));
    QString s;
    for (const OptionHelp& o : options)
        s += QStringLiteral("  ") + cli::padToColumns(o.names, width) + QStringLiteral("   ") +
             o.text + u'\n';
    return s;
}

// Builds the help for norda-cli alone: the usage, one line per command from commands(), the global
// options, the exit statuses and the language rule.
QString generalHelp() {
    QString s = Cli::tr("norda-cli %1: job files of ノルダ in batches, without the screens.")
                    .arg(QStringLiteral(NORDA_VERSION)) +
                QStringLiteral("\n\n") + Cli::tr("Usage:") + u' ' +
                Cli::tr("norda-cli COMMAND [options] FILE...") + QStringLiteral("\n\n") +
                Cli::tr("Commands:") + u'\n';
    const QList<Command> all = commands();
    int width = 0;
    // The command column is as wide as its widest name-and-files pair, such as "recalc FILE...",
    // so every summary starts in one column.
    for (const Command& c : all)
        width = std::max(width, cli::columnsOf(c.name + u' ' + c.files));
    for (const Command& c : all)
        s += QStringLiteral("  ") + cli::padToColumns(c.name + u' ' + c.files, width) +
             QStringLiteral("   ") + c.summary + u'\n';
    s +=
        u'\n' + Cli::tr("Options:") + u'\n' +
        optionLines({{QStringLiteral("-h, --help"),
                      Cli::tr("this help; norda-cli COMMAND --help tells about one command")},
                     {QStringLiteral("--help-all"), Cli::tr("this help and that of every command")},
                     {QStringLiteral("-v, --version"), Cli::tr("the version")}});
    // The exit-status text is indented two columns, line by line, so it sits under its heading.
    s += u'\n' + Cli::tr("Exit status:") + u'\n' +
         indented(Cli::tr("0  all went well\n"
                          "1  check: rooms not as calculated; the others: an output could not "
                          "be written\n"
                          "2  a wrong command line\n"
                          "3  a file could not be read as a job file: not found, no permission,\n"
                          "   a folder, not a regular file (FIFO, device), too large (over 64 MB)\n"
                          "   or not a job file (3 outweighs 1)\n"
                          "4  refused before any work: an output would replace an input, a job\n"
                          "   file or catalogue (.nrd, .zai) or an existing file (without\n"
                          "   --overwrite); two inputs would write one output; a job file would\n"
                          "   be written under a name not ending in .nrd (without --force)"),
                  2) +
         u'\n';
    s += u'\n' +
         Cli::tr("Messages are in Japanese when LC_ALL, LC_MESSAGES or LANG (the first "
                 "set) begins with \"ja\", in English otherwise.") +
         u'\n';
    return s;
}

// Builds one command's help: the usage line, the description, its options, its examples and its
// exit statuses, in that order.
QString commandHelp(const Command& c) {
    QString s = Cli::tr("Usage:") + u' ' +
                Cli::tr("norda-cli %1 [options] %2").arg(c.name, c.files) + QStringLiteral("\n\n");
    s += c.description + QStringLiteral("\n\n") + Cli::tr("Options:") + u'\n' +
         optionLines(c.options);
    // A single example takes the singular heading.
    s += u'\n' + (c.examples.size() > 1 ? Cli::tr("Examples:") : Cli::tr("Example:")) + u'\n';
    for (const QString& e : c.examples)
        s += QStringLiteral("  ") + e + u'\n';
    s += u'\n' + Cli::tr("Exit status:") + u'\n' + indented(c.exits, 2) + u'\n';
    return s;
}

// Help and version print in full and end with status 0.
int printAndExit(const QString& text) {
    out() << text;
    out().flush();
    return kOk;
}

// ---- running over files -----------------------------------------------------

// One file's outcome: lines for standard output and for standard error, and
// its exit status.
struct Outcome {
    int code = kOk;
    QStringList lines, errors;
    // Keeps the worse status: kFindings after kUnreadable leaves 3, and kUnreadable after
    // kFindings raises it to 3. Every call adds its line, whatever the status.
    void fail(int c, const QString& line) {
        code = std::max(code, c);
        errors << line;
    }
};

// Runs work on every file, in parallel, with a progress line on a terminal;
// prints each file's lines in the order the files were given. The status is
// the worst of the files'.
int overFiles(const QStringList& files, const std::function<Outcome(const QString&)>& work) {
    // The progress count goes only to a terminal, so standard error redirected to a file holds
    // messages only.
    const bool terminal = isatty(2);
    // Workers finish in any order on several threads; the atomic counter gives each one a distinct
    // count for the progress line.
    std::atomic<int> done{0};
    // blockingMapped waits for every file and returns the outcomes in the order of files, whatever
    // order they finished in. That lets the printing below follow the command line.
    const QList<Outcome> outcomes = QtConcurrent::blockingMapped(files, [&](const QString& file) {
        Outcome o = work(file);
        const int n = ++done;
        if (terminal)
            std::fprintf(stderr, "\r%d / %lld", n, static_cast<long long>(files.size()));
        return o;
    });
    // Ends the progress line so the results start on a line of their own.
    if (terminal)
        std::fprintf(stderr, "\n");
    int code = kOk;
    // For each file, its standard-output lines are flushed before its errors are written, so on
    // one terminal each file's lines and messages stay together and in order.
    for (const Outcome& o : outcomes) {
        for (const QString& line : o.lines)
            out() << line << '\n';
        out().flush();
        for (const QString& line : o.errors)
            err(line);
        code = std::max(code, o.code);
    }
    out().flush();
    return code;
}

bool readJob(const QString& file, JobContents& p, Outcome& o) {
    // p is left as it was when the read fails. The error names the file and the reason from
    // cli::describe, and marks the file unreadable.
    const ReadStatus failure = cli::readJobInput(file, p);
    if (failure == ReadStatus::Ok)
        return true;
    o.fail(kUnreadable, QStringLiteral("%1: %2").arg(file, cli::describe(failure)));
    return false;
}

int refuse(const QStringList& reasons) {
    // Every reason is shown, not only the first, followed by the closing line. Callers refuse
    // before any job file is read, and the status is 4.
    for (const QString& r : reasons)
        err(r);
    err(Cli::tr("norda-cli: nothing was done."));
    return kRefused;
}

// A name as one field of a line: tabs, line breaks and every other control
// character (an escape would drive the terminal) become blanks.
QString field(QString s) {
    // The string is taken by value, so the caller's name is unchanged. A tab in a room name would
    // otherwise split the check's columns.
    for (QChar& c : s)
        if (c.category() == QChar::Other_Control)
            c = u' ';
    return s;
}

QString roomList(const JobContents& p, const QList<int>& rooms) {
    QStringList names;
    // Room numbers are 1-based: rooms {0, 4} give "1 name, 5 name".
    for (int r : rooms)
        names << QStringLiteral("%1 %2").arg(r + 1).arg(field(p.situmei[r]));
    return names.join(QStringLiteral(", "));
}

// A quantity as the screens show it; one too large for a number as the word
// the screens use.
QString figure(const CellValue& c) {
    // Infinity and NaN both read as overflow; a text cell goes to numbers::format as it is.
    if (c.isNumber() && !std::isfinite(c.numberValue()))
        return Cli::tr("overflow");
    return numbers::format(c);
}

// ---- check ----------------------------------------------------------------

QString rowName(int row) {
    namespace g = layout::gridrow;
    if (row == g::kMain)
        return Cli::tr("main room");
    if (row == g::kSub1)
        return Cli::tr("sub-room 1");
    if (row == g::kSub2)
        return Cli::tr("sub-room 2");
    if (row == g::kShapeTotal)
        return Cli::tr("shape total");
    if (row == g::kOpeningsTotal)
        return Cli::tr("openings total");
    if (row == g::kNet)
        return Cli::tr("finished area");
    if (row == g::kSingleRoom)
        return Cli::tr("single room total");
    // Any row not matched above is taken as an opening, numbered row − 3: row 5 reads "opening 2".
    return Cli::tr("opening %1").arg(row - 3);
}

// The quantity suuryou(i) of a room, named for a reader.
QString quantityName(int i) {
    using namespace layout;
    // suuryou holds the grid cells first, then one main-finish quantity per category from
    // mainQuantity(0), then kPartialRows partial amounts per category from partialAmount(0, 0).
    if (i < kGridCells)
        return tally::categoryName(gridCategory(i)) + u' ' + rowName(gridRow(i));
    if (i < mainQuantity(0) + kCategories)
        return tally::categoryName(i - mainQuantity(0)) + u' ' + Cli::tr("main finish");
    // Example: i = partialAmount(0, 0) + kPartialRows + 2 gives category 1, partial row 3.
    const int cat = (i - partialAmount(0, 0)) / kPartialRows;
    const int row = (i - partialAmount(0, 0)) % kPartialRows;
    return tally::categoryName(cat) + u' ' + Cli::tr("partial row %1").arg(row + 1);
}

// The same test as in figure: a number that is not finite.
bool overflows(const CellValue& c) { return c.isNumber() && !std::isfinite(c.numberValue()); }

// What is wrong with a stored room, compared with its fresh calculation: the
// first few quantities that differ and how many in all, and any quantity too
// large for a number (stored or computed). Empty when nothing is.
QString findings(const RoomRecord& stored, const RoomRecord& fresh) {
    QStringList parts;
    int count = 0;
    bool overflow = false;
    // Compares all kSuuryou quantities in index order, so the three listed are the lowest-numbered
    // differences.
    for (int i = 0; i < layout::kSuuryou; ++i) {
        const CellValue& a = stored.suuryou[i];
        const CellValue& b = fresh.suuryou[i];
        // Overflow is gathered before the comparison, so a quantity that overflows both stored and
        // computed is still reported although the two agree.
        overflow = overflow || overflows(a) || overflows(b);
        // Numbers are compared as the file writes them, so a difference below the file's precision
        // does not count. A number never matches a text, and texts must match exactly.
        const bool same =
            a.isNumber() == b.isNumber() && (a.isNumber() ? numbers::toFileText(a.numberValue()) ==
                                                                numbers::toFileText(b.numberValue())
                                                          : a.textValue() == b.textValue());
        if (same)
            continue;
        // Only the first three differences are spelled out; count goes on over all of them for the
        // total note.
        if (++count <= 3)
            parts << QStringLiteral("%1 %2 → %3").arg(quantityName(i), figure(a), figure(b));
    }
    QStringList s;
    if (count > 0)
        s << Cli::tr("stored quantities differ from a fresh calculation: %1")
                 .arg(parts.join(QStringLiteral("; ")));
    if (count > 3)
        s << Cli::tr("(%1 quantities in all)").arg(count);
    if (overflow)
        s << Cli::tr("(a quantity is too large for a number)");
    // Empty when count is 0 and nothing overflowed, which check reads as no finding.
    return s.join(u' ');
}

int check(const QStringList& files) {
    // Counters for the summary, atomic because the lambda runs on worker threads.
    std::atomic<int> withFindings{0}, unreadable{0};
    const int code = overFiles(files, [&](const QString& file) {
        Outcome o;
        JobContents p;
        if (!readJob(file, p, o)) {
            ++unreadable;
            return o;
        }
        for (int r = 0; r < layout::kRooms; ++r) {
            // Unnamed rooms are not checked.
            if (p.situmei[r].isEmpty())
                continue;
            // The stored room is compared with the fresh copy that recalculated makes of it.
            const QString what = findings(p.rooms[r], recalculated(p.rooms[r]));
            // A room with nothing found writes no line. Otherwise there is one tab-separated line
            // per room, and field keeps tabs in file or room names from adding columns.
            if (!what.isEmpty())
                o.lines << QStringList{field(file), QString::number(r + 1), field(p.situmei[r]),
                                       what}
                               .join(u'\t');
        }
        // An unreadable file has already returned with kUnreadable; a readable one with any
        // finding gets kFindings.
        if (!o.lines.isEmpty()) {
            ++withFindings;
            o.code = kFindings;
        }
        return o;
    });
    // The summary goes to standard error only on a terminal, so scripts reading standard error see
    // messages alone.
    if (isatty(2))
        err(Cli::tr("%1 files checked: %2 with findings, %3 not readable")
                .arg(files.size())
                .arg(withFindings.load())
                .arg(unreadable.load()));
    return code;
}

// ---- recalc ---------------------------------------------------------------

int recalc(const QStringList& files, bool dryRun, bool force) {
    // All refusals are collected and shown together before any file is rewritten: a path given
    // twice and, without --force, job files whose names do not end in .nrd.
    QStringList reasons = cli::repeatedInputs(files);
    if (!force)
        reasons << cli::jobFilesWithOtherNames(files);
    if (!reasons.isEmpty())
        return refuse(reasons);
    // Each file is read, recalculated and written on a worker thread; the refusal above has
    // already turned away a path given twice.
    return overFiles(files, [dryRun](const QString& file) {
        Outcome o;
        JobContents p;
        if (!readJob(file, p, o))
            return o;
        // recalculateRooms works on p, which kakidasi then writes. The rooms it returns are the
        // ones listed, and an empty list leaves the file untouched.
        const QList<int> rooms = recalculateRooms(p);
        if (rooms.isEmpty()) {
            o.lines << Cli::tr("%1: unchanged").arg(file);
            return o;
        }
        const QString which = roomList(p, rooms);
        // --dry-run stops after listing, and p is discarded unwritten.
        if (dryRun) {
            o.lines << Cli::tr("%1: would recalculate room %2").arg(file, which);
        } else if (kakidasi(p, file) == FileStatus::Ok) {
            o.lines << Cli::tr("%1: recalculated room %2").arg(file, which);
        } else {
            o.fail(kFindings, Cli::tr("%1: cannot be written").arg(file));
        }
        return o;
    });
}

// ---- tally ----------------------------------------------------------------

int tallyCommand(const QString& file, TallyMode mode, bool csv) {
    JobContents p;
    Outcome o;
    // Only one file is read, so the one error readJob recorded is printed directly, with status 3.
    if (!readJob(file, p, o)) {
        err(o.errors.first());
        return o.code;
    }
    if (csv) {
        const QByteArray bytes = exporting::tallyCsv(p, {mode});
        // The CSV bytes go out raw through fwrite, untouched by the text stream's encoding.
        std::fwrite(bytes.constData(), 1, size_t(bytes.size()), stdout);
        return kOk;
    }
    // Every name of every category, as many as there are.
    std::array<QList<TallyEntry>, layout::kCategories> lists;
    const QString noHead = Cli::tr("No."), nameHead = Cli::tr("Name"),
                  quantityHead = Cli::tr("Quantity"), unitHead = Cli::tr("Unit");
    int numberWidth = cli::columnsOf(noHead), nameWidth = cli::columnsOf(nameHead),
        figureWidth = cli::columnsOf(quantityHead);
    for (int cat = 0; cat < layout::kCategories; ++cat) {
        lists[cat] = fullTally(p, mode, cat);
        // The number column is as wide as the longest list's count, for example 3 digits for 120
        // names, or as wide as its heading if that is wider.
        numberWidth = std::max(numberWidth, int(QString::number(lists[cat].size()).size()));
        for (const TallyEntry& e : lists[cat]) {
            nameWidth = std::max(nameWidth, cli::columnsOf(field(e.name)));
            figureWidth = std::max(figureWidth, cli::columnsOf(figure(e.quantity)));
        }
    }
    // Numbers and quantities are right-aligned and names left-aligned; the unit ends the row
    // unpadded.
    const auto row = [&](const QString& n, const QString& name, const QString& q,
                         const QString& unit) {
        return cli::padLeftToColumns(n, numberWidth) + QStringLiteral("  ") +
               cli::padToColumns(name, nameWidth) + QStringLiteral("  ") +
               cli::padLeftToColumns(q, figureWidth) + QStringLiteral("  ") + unit;
    };
    out() << row(noHead, nameHead, quantityHead, unitHead) << '\n';
    for (int cat = 0; cat < layout::kCategories; ++cat) {
        // Each category starts with its name in 【】; an empty category shows the heading alone.
        out() << QStringLiteral("【%1】").arg(tally::categoryName(cat)) << '\n';
        for (int i = 0; i < lists[cat].size(); ++i)
            out() << row(QString::number(i + 1), field(lists[cat][i].name),
                         figure(lists[cat][i].quantity), tally::unitName(cat))
                  << '\n';
    }
    out().flush();
    return kOk;
}

// ---- pdf ------------------------------------------------------------------

int pdfCommand(const QString& file, const QString& rooms, bool tallySheets, TallyMode mode,
               QString output, bool overwrite) {
    QList<int> chosen;
    // Data sheets are printed when --rooms is given or when --tally is not. No option gives every
    // room's sheet, --tally alone gives only the tally sheets, and both options give both.
    const bool dataSheets = !rooms.isEmpty() || !tallySheets;
    if (dataSheets) {
        // Without --rooms, the range is every room, 1 to layout::kRooms.
        int first = 1, last = layout::kRooms;
        if (!rooms.isEmpty()) {
            // Example: "3-12" gives rooms 3 to 12, and "7" gives room 7 alone (b stays true with
            // no second part). "3-4-5", "x-5", "0-3" and "12-3" are refused.
            const QStringList range = rooms.split(u'-');
            bool a = false, b = true;
            first = range.value(0).toInt(&a);
            last = range.size() > 1 ? range.value(1).toInt(&b) : first;
            if (range.size() > 2 || !a || !b || first < 1 || last > layout::kRooms ||
                first > last) {
                err(Cli::tr("norda-cli pdf: --rooms takes a range of room numbers such as 3-12, "
                            "within 1-60"));
                return kUsage;
            }
        }
        // Rooms are stored 0-based: --rooms 3-12 adds 2 to 11.
        for (int r = first - 1; r < last; ++r)
            chosen << r;
    }
    // The default name comes from pdfPathFor and ends in データ表 when there are data sheets, 集計表
    // otherwise.
    if (output.isEmpty())
        output = pdfPathFor(QFileInfo(file).absoluteFilePath(), QDir::currentPath(),
                            dataSheets ? QStringLiteral("データ表") : QStringLiteral("集計表"));
    // Checked before the job is read, so a refused output costs no work.
    if (const QStringList reasons = cli::refusedOutputs({file}, {{output, 0}}, overwrite);
        !reasons.isEmpty())
        return refuse(reasons);

    // A whole ProjectData around the job, because the printing functions take the project.
    ProjectData p;
    Outcome o;
    if (!readJob(file, p.job, o)) {
        err(o.errors.first());
        return o.code;
    }
    // Records the job's absolute path as the open file of p.
    p.file = {true, QFileInfo(file).absoluteFilePath()};
    // The sink collects every page into the one PDF at output.
    PdfSink sink(output);
    bool ok = !dataSheets || printDataSheets(p, chosen, sink);
    if (ok && tallySheets) {
        p.tally.tallyMode = mode;
        // The tallies are computed for the mode before the tally sheets print from them.
        zaisyukei(p.job, mode, p.tally.tallies);
        // All six categories, in order.
        ok = printTallySheets(p, {0, 1, 2, 3, 4, 5}, false, sink);
    }
    // finish runs only when every sheet printed; either failure gives status 1.
    if (!ok || !sink.finish()) {
        err(Cli::tr("%1: the PDF %2 cannot be written").arg(file, output));
        return kFindings;
    }
    // An empty destination is reported as no page to print, still with status 0.
    out() << (sink.destination().isEmpty() ? Cli::tr("%1: no page to print").arg(file)
                                           : QStringLiteral("%1: %2").arg(file, output))
          << '\n';
    out().flush();
    return kOk;
}

// ---- export ---------------------------------------------------------------

QStringList exportOutputs(const QString& file, bool csv, const QString& folder) {
    // Used both to plan the outputs and to write them, so the paths checked before work are the
    // ones written. Example: 本社.nrd gives 本社_集計.xlsx, or 本社_集計.csv and 本社_部屋一覧.csv, beside the job
    // or in folder.
    const QFileInfo job(file);
    const QDir dir(folder.isEmpty() ? job.absolutePath() : folder);
    const QString base = job.completeBaseName();
    if (csv)
        return {dir.filePath(base + QStringLiteral("_集計.csv")),
                dir.filePath(base + QStringLiteral("_部屋一覧.csv"))};
    return {dir.filePath(base + QStringLiteral("_集計.xlsx"))};
}

int exportCommand(const QStringList& files, bool csv, const QString& folder, bool overwrite) {
    QStringList reasons = cli::repeatedInputs(files);
    // A folder argument naming an existing file is refused; one that does not exist is made later.
    if (!folder.isEmpty() && QFileInfo(folder).exists() && !QFileInfo(folder).isDir())
        reasons << Cli::tr("%1: is a file, not a folder").arg(folder);
    // Outputs are planned only when nothing is refused yet. Each path carries the index of its
    // input, so refusedOutputs can tell two inputs that would write one file.
    if (reasons.isEmpty()) {
        QList<cli::PlannedOutput> planned;
        for (int i = 0; i < files.size(); ++i)
            for (const QString& path : exportOutputs(files[i], csv, folder))
                planned.append({path, i});
        reasons = cli::refusedOutputs(files, planned, overwrite);
    }
    if (!reasons.isEmpty())
        return refuse(reasons);
    // The folder given for the output is made when it is not there yet.
    if (!folder.isEmpty() && !QDir().mkpath(folder)) {
        err(Cli::tr("%1: the folder cannot be made").arg(folder));
        return kFindings;
    }
    // Each worker writes only its own file's outputs.
    return overFiles(files, [csv, folder](const QString& file) {
        Outcome o;
        JobContents p;
        if (!readJob(file, p, o))
            return o;
        const QStringList written = exportOutputs(file, csv, folder);
        bool ok = true;
        // The room list is written only when the tally CSV was.
        if (csv)
            ok = exporting::writeCsv(exporting::tallyCsv(p), written[0]) == FileStatus::Ok &&
                 exporting::writeCsv(exporting::roomListCsv(p), written[1]) == FileStatus::Ok;
        else
            ok = exporting::writeWorkbook(p, written[0]) == FileStatus::Ok;
        const QString list = written.join(QStringLiteral(", "));
        if (ok)
            o.lines << QStringLiteral("%1: %2").arg(file, list);
        else
            o.fail(kFindings, Cli::tr("%1: cannot write %2").arg(file, list));
        return o;
    });
}

// ---- estimate -------------------------------------------------------------

enum class EstimateFormat { Table, Xlsx, Csv, Pdf };

struct EstimateOptions {
    QString prices;
    TallyMode mode = TallyMode::All;
    std::optional<money::Rounding> rounding;
    std::optional<int> tax;
    EstimateFormat format = EstimateFormat::Table;
    QString output;
    bool overwrite = false;
};

QString yenFigure(const std::optional<qint64>& yen, bool overflow) {
    // Overflow with no amount reads as overflow; no amount and no overflow gives an empty cell.
    if (overflow && !yen)
        return Cli::tr("overflow");
    return yen ? money::formatYen(*yen) : QString();
}

void printEstimateTable(const Estimate& e) {
    const QString nameHead = Cli::tr("Name"), quantityHead = Cli::tr("Quantity"),
                  unitHead = Cli::tr("Unit"), priceHead = Cli::tr("Unit price"),
                  amountHead = Cli::tr("Amount"), noPrice = Cli::tr("no price");
    int nameWidth = cli::columnsOf(nameHead), unitWidth = cli::columnsOf(unitHead),
        priceWidth = std::max(cli::columnsOf(priceHead), cli::columnsOf(noPrice));
    // Quantities and amounts share one width.
    int figureWidth = std::max(cli::columnsOf(quantityHead), cli::columnsOf(amountHead));
    const auto quantity = [](const EstimateLine& l) {
        // Quantities arrive as whole hundredths, so 1234 prints as numbers::format(12.34); a
        // missing value reads as overflow.
        return l.quantityHundredths ? numbers::format(double(*l.quantityHundredths) / 100)
                                    : Cli::tr("overflow");
    };
    // The total rows' names count toward the name width too, so a long label, such as the tax line
    // with its rate, does not push the amounts out of line.
    const QStringList totalNames{Cli::tr("Subtotal"), Cli::tr("Total"),
                                 Cli::tr("Consumption tax (%1%)").arg(money::rateText(e.taxRate)),
                                 Cli::tr("Grand total")};
    for (const QString& t : totalNames)
        nameWidth = std::max(nameWidth, cli::columnsOf(t));
    // The grand total joins the amount width.
    figureWidth = std::max(figureWidth, cli::columnsOf(money::formatYen(e.grandTotal)));
    // Decided once for the whole bill, so every price shows the same form.
    const bool withSen = pricesWithSen(e);
    for (const EstimateGroup& g : e.groups)
        for (const EstimateLine& l : g.lines) {
            nameWidth = std::max(nameWidth, cli::columnsOf(field(l.name)));
            unitWidth = std::max(unitWidth, cli::columnsOf(field(l.unit)));
            figureWidth = std::max(figureWidth, cli::columnsOf(quantity(l)));
            if (l.price)
                priceWidth =
                    std::max(priceWidth, cli::columnsOf(money::formatPrice(*l.price, withSen)));
        }
    // Name and unit are left-aligned; quantity, price and amount are right-aligned.
    const auto row = [&](const QString& name, const QString& q, const QString& unit,
                         const QString& price, const QString& amount) {
        return cli::padToColumns(name, nameWidth) + QStringLiteral("  ") +
               cli::padLeftToColumns(q, figureWidth) + QStringLiteral("  ") +
               cli::padToColumns(unit, unitWidth) + QStringLiteral("  ") +
               cli::padLeftToColumns(price, priceWidth) + QStringLiteral("  ") +
               cli::padLeftToColumns(amount, figureWidth);
    };
    out() << row(nameHead, quantityHead, unitHead, priceHead, amountHead) << '\n';
    for (const EstimateGroup& g : e.groups) {
        out() << QStringLiteral("【%1】").arg(tally::categoryName(g.category)) << '\n';
        for (const EstimateLine& l : g.lines)
            out() << row(field(l.name), quantity(l), field(l.unit),
                         l.price ? money::formatPrice(*l.price, withSen) : noPrice,
                         yenFigure(l.amount, l.overflow && l.price.has_value()))
                  << '\n';
        // Each category closes with its subtotal in the amount column.
        out() << row(totalNames[0], {}, {}, {}, money::formatYen(g.subtotal)) << '\n';
    }
    out() << row(totalNames[1], {}, {}, {}, money::formatYen(e.total)) << '\n'
          << row(totalNames[2], {}, {}, {}, money::formatYen(e.tax)) << '\n'
          << row(totalNames[3], {}, {}, {}, money::formatYen(e.grandTotal)) << '\n';
    out().flush();
}

int estimateCommand(const QString& file, EstimateOptions o) {
    // Without --prices, the list beside the job is used, found from the job's absolute path.
    const QString prices =
        o.prices.isEmpty() ? jobPriceListPath(QFileInfo(file).absoluteFilePath()) : o.prices;
    // A table goes to standard output and needs no checks. A file output is refused when it would
    // replace the job, the price list, a protected file or, without --overwrite, an existing file.
    if (o.format != EstimateFormat::Table) {
        if (o.output.isEmpty()) {
            const QFileInfo job(file);
            const QString suffix = o.format == EstimateFormat::Xlsx  ? QStringLiteral(".xlsx")
                                   : o.format == EstimateFormat::Csv ? QStringLiteral(".csv")
                                                                     : QStringLiteral(".pdf");
            // Example: 現場/本社.nrd with --pdf gives 現場/本社_見積内訳書.pdf.
            o.output = job.absoluteDir().filePath(job.completeBaseName() +
                                                  QStringLiteral("_見積内訳書") + suffix);
        }
        if (const QStringList reasons =
                cli::refusedOutputs({file, prices}, {{o.output, 0}}, o.overwrite);
            !reasons.isEmpty())
            return refuse(reasons);
    }
    // The job is read only after the output has passed its checks.
    JobContents p;
    Outcome outcome;
    if (!readJob(file, p, outcome)) {
        err(outcome.errors.first());
        return outcome.code;
    }
    // The price list is read only after the job file has been read.
    const PriceListRead list = readPriceList(prices);
    if (list.status != ReadStatus::Ok) {
        // NotJobFile from the price-list reader is reported as not a price list, with the reader's
        // own error text.
        err(list.status == ReadStatus::NotJobFile
                ? Cli::tr("%1: not a price list: %2").arg(prices, list.error)
                : QStringLiteral("%1: %2").arg(prices, cli::describe(list.status)));
        // An unreadable job and an unreadable price list both end with status 3.
        return kUnreadable;
    }
    PriceList priceList = list.list;
    // The rounding and tax given on the command line override the list's own for this run only;
    // the copy here is what changes.
    if (o.rounding)
        priceList.rounding = *o.rounding;
    if (o.tax)
        priceList.taxRate = *o.tax;
    // Everything below prints or writes this one estimate.
    const Estimate e = buildEstimate(p, o.mode, priceList);
    bool ok = true;
    switch (o.format) {
    case EstimateFormat::Table:
        printEstimateTable(e);
        break;
    case EstimateFormat::Xlsx:
        ok = exporting::writeEstimateWorkbook(p, e, o.output) == FileStatus::Ok;
        break;
    case EstimateFormat::Csv:
        ok = exporting::writeCsv(exporting::estimateCsv(e), o.output) == FileStatus::Ok;
        break;
    case EstimateFormat::Pdf:
        ok = writeEstimatePdf(e, o.output);
        break;
    }
    if (!ok) {
        err(Cli::tr("%1: cannot write %2").arg(file, o.output));
        return kFindings;
    }
    if (o.format != EstimateFormat::Table) {
        out() << Cli::tr("%1: %2 (grand total %3 yen)")
                     .arg(file, o.output, money::formatYen(e.grandTotal))
              << '\n';
        out().flush();
    }
    // Names without a price are reported but do not change the status.
    if (e.unpriced > 0)
        err(Cli::tr("%1: %2 names without a price (listed with an empty price)")
                .arg(file)
                .arg(e.unpriced));
    // Overflow gives status 1 even when the output was written.
    if (e.overflow) {
        err(Cli::tr("%1: a quantity or an amount is too large for a number: the totals leave "
                    "it out")
                .arg(file));
        return kFindings;
    }
    return kOk;
}

} // namespace

int main(int argc, char* argv[]) {
    // Qt's own notes about the session it runs in are no business of a batch tool.
    qInstallMessageHandler([](QtMsgType type, const QMessageLogContext&, const QString& message) {
        if (type != QtDebugMsg && !message.startsWith(QStringLiteral("QStandardPaths:")) &&
            !message.startsWith(QStringLiteral("Detected locale")))
            err(message);
    });
    // The printed sheets (and the workbook's writer, which shares their
    // library) need fonts, not a display; the other commands, the help and the
    // version need neither, so they work wherever the window system does not.
    const char* first = nullptr;
    // argv is scanned before the application exists, because the kind of application to make
    // depends on the command.
    for (int i = 1; i < argc && !first; ++i)
        if (argv[i][0] != '-')
            first = argv[i];
    const bool drawing =
        first && (std::strcmp(first, "pdf") == 0 || std::strcmp(first, "export") == 0 ||
                  std::strcmp(first, "estimate") == 0);
    // The offscreen platform is set only when the user chose none, and it must be set before the
    // QGuiApplication is made.
    if (drawing && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // pdf, export and estimate get a QGuiApplication for fonts; the other commands get a
    // QCoreApplication. Either is owned here for the life of main.
    const std::unique_ptr<QCoreApplication> app(drawing ? new QGuiApplication(argc, argv)
                                                        : new QCoreApplication(argc, argv));
    QCoreApplication::setApplicationName(QStringLiteral("norda-cli"));
    QCoreApplication::setApplicationVersion(QStringLiteral(NORDA_VERSION));
    // Runs before commands() builds its texts, so they come out translated.
    installTranslations(*app);

    const QStringList args = QCoreApplication::arguments();
    // The command is the first argument that is not an option.
    QString command;
    // The same rule as the scan of argv above, now applied to Qt's argument list.
    for (const QString& a : args.mid(1))
        if (!a.startsWith(u'-')) {
            command = a;
            break;
        }
    const QList<Command> all = commands();
    // spec points at the command's entry, or at end() when the word is not a command.
    const auto spec =
        std::find_if(all.begin(), all.end(), [&](const Command& c) { return c.name == command; });
    // --help-all anywhere prints everything and wins over a command, --version and any error.
    const bool helpAll = args.contains(QStringLiteral("--help-all"));
    if (helpAll) {
        QString s = generalHelp();
        for (const Command& c : all)
            s += QStringLiteral("\n==== norda-cli %1 ====\n\n").arg(c.name) + commandHelp(c);
        return printAndExit(s);
    }
    if (spec == all.end()) {
        // Without a known command, the order is --version, then help [COMMAND], then --help;
        // anything else is a usage error.
        if (args.contains(QStringLiteral("--version")) || args.contains(QStringLiteral("-v")))
            return printAndExit(
                QStringLiteral("norda-cli %1\n").arg(QStringLiteral(NORDA_VERSION)));
        if (command == QStringLiteral("help")) { // norda-cli help [COMMAND]
            // The word after help names the topic; a missing or unknown topic gives the general
            // help.
            const QString topic = args.value(int(args.indexOf(command)) + 1);
            for (const Command& c : all)
                if (c.name == topic)
                    return printAndExit(commandHelp(c));
            return printAndExit(generalHelp());
        }
        if (args.contains(QStringLiteral("--help")) || args.contains(QStringLiteral("-h")))
            return printAndExit(generalHelp());
        err(command.isEmpty()
                ? Cli::tr("norda-cli: a command is needed (norda-cli --help)")
                : Cli::tr("norda-cli: unknown command %1 (norda-cli --help)").arg(command));
        return kUsage;
    }

    // Only the options of the chosen command are added, so another command's option is reported as
    // unknown and ends with status 2.
    QCommandLineParser parser;
    const QCommandLineOption help({QStringLiteral("h"), QStringLiteral("help")}, QString());
    const QCommandLineOption dryRun(QStringLiteral("dry-run"), QString());
    const QCommandLineOption force(QStringLiteral("force"), QString());
    // --mode defaults to all, so a missing --mode reads as all.
    const QCommandLineOption mode(QStringLiteral("mode"), QString(), QStringLiteral("mode"),
                                  QStringLiteral("all"));
    const QCommandLineOption csv(QStringLiteral("csv"), QString());
    const QCommandLineOption xlsx(QStringLiteral("xlsx"), QString());
    const QCommandLineOption rooms(QStringLiteral("rooms"), QString(), QStringLiteral("A-B"));
    const QCommandLineOption tallyOption(QStringLiteral("tally"), QString());
    const QCommandLineOption output({QStringLiteral("o"), QStringLiteral("output")}, QString(),
                                    QStringLiteral("path"));
    const QCommandLineOption overwrite(QStringLiteral("overwrite"), QString());
    const QCommandLineOption pricesOption(QStringLiteral("prices"), QString(),
                                          QStringLiteral("list"));
    const QCommandLineOption roundingOption(QStringLiteral("rounding"), QString(),
                                            QStringLiteral("rule"));
    const QCommandLineOption taxOption(QStringLiteral("tax"), QString(), QStringLiteral("percent"));
    const QCommandLineOption pdfOption(QStringLiteral("pdf"), QString());
    parser.addOption(help);
    if (command == "recalc")
        parser.addOptions({dryRun, force});
    if (command == "tally")
        parser.addOptions({mode, csv});
    if (command == "pdf")
        parser.addOptions({rooms, tallyOption, mode, output, overwrite});
    if (command == "export")
        parser.addOptions({xlsx, csv, output, overwrite});
    if (command == "estimate")
        parser.addOptions({pricesOption, mode, roundingOption, taxOption, xlsx, csv, pdfOption,
                           output, overwrite});
    // Parse errors are shown with the command's name and a pointer to its help.
    if (!parser.parse(args)) {
        err(QStringLiteral("norda-cli %1: %2 (norda-cli %1 --help)")
                .arg(command, parser.errorText()));
        return kUsage;
    }
    // -h with a command prints that command's help and nothing else runs.
    if (parser.isSet(help))
        return printAndExit(commandHelp(*spec));
    QStringList files = parser.positionalArguments();
    // positionalArguments starts with the command word itself.
    files.removeFirst(); // the command
    // tally, pdf and estimate take exactly one file; the other commands take one or more.
    const bool single = command == "tally" || command == "pdf" || command == "estimate";
    if (files.isEmpty() || (single && files.size() != 1)) {
        err((single ? Cli::tr("norda-cli %1: one job file, please (norda-cli %1 --help)")
                    : Cli::tr("norda-cli %1: job files, please (norda-cli %1 --help)"))
                .arg(command));
        return kUsage;
    }
    TallyMode tallyMode = TallyMode::All;
    // An unknown mode is refused rather than read as all.
    if (command == "tally" || command == "pdf" || command == "estimate") {
        const QString m = parser.value(mode);
        if (m == "marked")
            tallyMode = TallyMode::Marked;
        else if (m == "unmarked")
            tallyMode = TallyMode::Unmarked;
        else if (m != "all") {
            err(Cli::tr("norda-cli %1: --mode is all, marked or unmarked").arg(command));
            return kUsage;
        }
    }
    // export without either format flag writes a workbook.
    if (command == "export" && parser.isSet(csv) && parser.isSet(xlsx)) {
        err(Cli::tr("norda-cli export: --xlsx or --csv, not both"));
        return kUsage;
    }
    if (command == "estimate") {
        EstimateOptions o;
        o.prices = parser.value(pricesOption);
        o.mode = tallyMode;
        if (parser.isSet(roundingOption)) {
            const QString r = parser.value(roundingOption);
            // The word half maps to money::Rounding::HalfUp.
            if (r == "down")
                o.rounding = money::Rounding::Down;
            else if (r == "half")
                o.rounding = money::Rounding::HalfUp;
            else if (r == "up")
                o.rounding = money::Rounding::Up;
            else {
                err(Cli::tr("norda-cli estimate: --rounding is down, half or up"));
                return kUsage;
            }
        }
        if (parser.isSet(taxOption)) {
            // parseRate gives no value for anything it does not accept, which is a usage error.
            o.tax = money::parseRate(parser.value(taxOption));
            if (!o.tax) {
                err(Cli::tr("norda-cli estimate: --tax is a percentage from 0 to 100 with at "
                            "most two decimals"));
                return kUsage;
            }
        }
        // Counts the format flags, so any two together are refused.
        const int formats =
            int(parser.isSet(xlsx)) + int(parser.isSet(csv)) + int(parser.isSet(pdfOption));
        if (formats > 1) {
            err(Cli::tr("norda-cli estimate: one of --xlsx, --csv and --pdf"));
            return kUsage;
        }
        // With no format flag, the bill is a table on standard output.
        o.format = parser.isSet(xlsx)        ? EstimateFormat::Xlsx
                   : parser.isSet(csv)       ? EstimateFormat::Csv
                   : parser.isSet(pdfOption) ? EstimateFormat::Pdf
                                             : EstimateFormat::Table;
        o.output = parser.value(output);
        // -o with no format is refused rather than ignored.
        if (!o.output.isEmpty() && o.format == EstimateFormat::Table) {
            err(Cli::tr("norda-cli estimate: -o needs --xlsx, --csv or --pdf"));
            return kUsage;
        }
        o.overwrite = parser.isSet(overwrite);
        // estimate returns here; all its options were checked above.
        return estimateCommand(files[0], o);
    }
    if (command == "check")
        return check(files);
    if (command == "recalc")
        return recalc(files, parser.isSet(dryRun), parser.isSet(force));
    if (command == "tally")
        return tallyCommand(files[0], tallyMode, parser.isSet(csv));
    if (command == "pdf")
        return pdfCommand(files[0], parser.value(rooms), parser.isSet(tallyOption), tallyMode,
                          parser.value(output), parser.isSet(overwrite));
    // Every other command has returned above, so export is the only one left here.
    return exportCommand(files, parser.isSet(csv), parser.value(output), parser.isSet(overwrite));
}
