/*
 * Runs each end-to-end case once for every database kind it names, as one parameterized test per
 * case and kind. AllRuns expands the loaded cases into such runs, and RunName names each run.
 * SetUp prepares the run in a fresh work folder: it opens the kind's database (skipping when that
 * kind is unavailable), fills the placeholder table, copies the case folder with placeholders
 * expanded, then runs the setup script. The test body runs the program and checks the exit code,
 * query rows, run log and files against expected files that go through the same Expand.
 */
#include "CaseDatabase.h"
#include "EndToEndCase.h"

#include "access/DbScript.h"
#include "support/ProcessRunner.h"
#include "support/QtPrinting.h"
#include "support/TempDir.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <gtest/gtest.h>

using namespace quillmar;
using namespace quillmar::test;

namespace {

struct TCaseRun {
    TEndToEndCase Case;
    QString Kind;
};

// gtest prints the parameter with this in failure messages, as "case on kind".
void PrintTo(const TCaseRun& run, std::ostream* os)
{
    *os << run.Case.Name.toStdString() << " on " << run.Kind.toStdString();
}

std::vector<TCaseRun> AllRuns()
{
    std::vector<TCaseRun> runs;
    // A case naming two kinds gives two runs; a case naming no kind gives none.
    for (const TEndToEndCase& item : LoadEndToEndCases(QStringLiteral(QUILLMAR_E2E_CASES_DIR)))
        for (const QString& kind : item.Kinds)
            runs.push_back({item, kind});
    return runs;
}

std::string RunName(const ::testing::TestParamInfo<TCaseRun>& info)
{
    // Joined by an underscore, e.g. "import_SQLite"; SetUp reuses it as the database name, so each
    // case and kind gets a database of its own.
    return (info.param.Case.Name + QLatin1Char('_') + info.param.Kind).toStdString();
}

// scheme: "http" or "https", each served on its own port of the fixture.
QString HttpBaseUrl(const QString& scheme)
{
    QFile ports(QStringLiteral(QUILLMAR_HTTP_STATE_DIR "/ports"));
    if (!ports.open(QIODevice::ReadOnly))
        return {};
    const QByteArray prefix = scheme.toLatin1() + '=';
    for (const QByteArray& line : ports.readAll().split('\n'))
        if (line.startsWith(prefix))
            return scheme + QStringLiteral("://127.0.0.1:") + QString::fromLatin1(line.mid(prefix.size()).trimmed());
    return {};
}

// Session, workspace and settings files name paths and URLs of the run, so
// their placeholders are filled in; data files are copied byte for byte.
bool HoldsPlaceholders(const QString& path)
{
    // Matched without regard to case; any other file, setup.sql included, is copied unchanged.
    static const QStringList suffixes{QStringLiteral("jif"), QStringLiteral("jin"), QStringLiteral("lst"),
                                      QStringLiteral("ini")};
    return suffixes.contains(QFileInfo(path).suffix(), Qt::CaseInsensitive);
}

// The run log's entries without their time stamps; the continuation lines
// of a multi-line message stay with their entry, joined by line feeds.
QStringList LogEntries(const QByteArray& log)
{
    // The stamp carries milliseconds after a colon; only the text after "] " is kept.
    static const QRegularExpression stamp(QStringLiteral("^\\[\\d{4}-\\d\\d-\\d\\d \\d\\d:\\d\\d:\\d\\d:\\d{3}\\] (.*)$"));
    QStringList entries;
    // A line without a stamp before the first entry, or an empty one, is dropped.
    for (const QString& line : QString::fromUtf8(log).split(QStringLiteral("\r\n"))) {
        const auto match = stamp.match(line);
        if (match.hasMatch())
            entries << match.captured(1);
        else if (!entries.isEmpty() && !line.isEmpty())
            entries.last() += QLatin1Char('\n') + line;
    }
    return entries;
}

QStringList Lines(const QString& text)
{
    // Carriage returns go first, so expected files compare the same with either line ending;
    // trailing empty lines go too, so a final newline adds no empty row.
    QStringList lines = QString(text).remove(QLatin1Char('\r')).split(QLatin1Char('\n'));
    while (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

// "*" matches any text, line feeds included, and "?" any one character;
// everything else stands for itself.
bool MatchesPattern(const QString& line, const QString& pattern)
{
    QString regex;
    for (const QChar c : pattern)
        regex += c == QLatin1Char('*') ? QStringLiteral(".*")
                 : c == QLatin1Char('?') ? QStringLiteral(".")
                                         : QRegularExpression::escape(QString(c));
    // Other characters are escaped, so "." or "(" match only themselves; e.g. "Row ?*" becomes
    // "Row ..*". The anchored pattern must cover the whole entry.
    return QRegularExpression(QRegularExpression::anchoredPattern(regex), QRegularExpression::DotMatchesEverythingOption)
        .match(line)
        .hasMatch();
}

QByteArray WithoutByteOrderMark(const QByteArray& bytes)
{
    return bytes.startsWith("\xEF\xBB\xBF") ? bytes.mid(3) : bytes;
}

class EndToEndTest : public ::testing::TestWithParam<TCaseRun> {
protected:
    void SetUp() override
    {
        const TCaseRun& run = GetParam();
        // The database is given the work folder, and SetUp creates it before anything is copied
        // there.
        database = std::make_unique<TCaseDatabase>(run.Kind, QString::fromStdString(RunName({run, 0})), work.Path());
        // A skip in SetUp skips the test body as well.
        if (!database->Available())
            GTEST_SKIP() << database->UnavailableReason().toStdString();
        // ${LOGON} is not in this table: ProgramArgs replaces it, and only when it is a whole
        // argument.
        placeholders = {{QStringLiteral("${WORK}"), work.Path()},
                        {QStringLiteral("${HTTPS}"), HttpBaseUrl(QStringLiteral("https"))},
                        {QStringLiteral("${HTTP}"), HttpBaseUrl(QStringLiteral("http"))},
                        {QStringLiteral("${HTTP_CERT}"), QStringLiteral(QUILLMAR_HTTP_STATE_DIR "/cert.pem")}};
        // Copying comes first because the setup script is read from the work folder.
        CopyCaseFolder();
        const QString setup = run.Case.FileForKind(QStringLiteral("setup.sql"), run.Kind);
        if (QFileInfo::exists(work.FilePath(setup)))
            TDbScript(database->Connection()).Execute(QString::fromUtf8(work.ReadFile(setup)));
    }

    QString Expand(QString text) const
    {
        for (const auto& [name, value] : placeholders)
            text.replace(name, value);
        // ${NAME:X}: the name X as the kind stores it.
        static const QRegularExpression storedName(QStringLiteral("\\$\\{NAME:([^}]*)\\}"));
        // Each pass searches from the start again; e.g. ${NAME:ORDERS} becomes "orders" on
        // PostgreSQL and stays "ORDERS" on every other kind.
        for (auto match = storedName.match(text); match.hasMatch(); match = storedName.match(text))
            text.replace(match.capturedStart(), match.capturedLength(),
                         GetParam().Kind == QLatin1String("PostgreSQL") ? match.captured(1).toLower() : match.captured(1));
        return text;
    }

    QString Expected(const QString& fileName) const
    {
        const TEndToEndCase& item = GetParam().Case;
        QFile file(item.Folder + QLatin1Char('/') + item.FileForKind(fileName, GetParam().Kind));
        // A missing file is a failure, but the comparison still goes on with empty text.
        EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << "missing expected file " << file.fileName().toStdString();
        return Expand(QString::fromUtf8(file.readAll()));
    }

    QStringList ProgramArgs() const
    {
        QStringList args;
        // Arguments are split on single blanks, so no argument can hold a blank.
        for (const QString& arg : GetParam().Case.Args.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
            if (arg == QLatin1String("${LOGON}"))
                args << database->LogonParams();
            else
                args << Expand(arg);
        }
        return args;
    }

    void CopyCaseFolder() const
    {
        const QDir caseDir(GetParam().Case.Folder);
        // Only files are visited, so empty folders are not recreated.
        QDirIterator it(caseDir.path(), QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString source = it.next();
            const QString relative = caseDir.relativeFilePath(source);
            QDir().mkpath(QFileInfo(work.FilePath(relative)).path());
            QFile file(source);
            // A fatal assertion here leaves only this helper; SetUp carries on.
            ASSERT_TRUE(file.open(QIODevice::ReadOnly));
            const QByteArray bytes = file.readAll();
            work.WriteFile(relative, HoldsPlaceholders(source) ? Expand(QString::fromUtf8(bytes)).toUtf8() : bytes);
        }
    }

    void ExpectLog() const
    {
        const TEndToEndCase& item = GetParam().Case;
        const QStringList actual = LogEntries(work.ReadFile(QStringLiteral("run.log")));
        const QStringList expected = Lines(Expected(item.Log));
        // Entry counts must match before entry i is matched against pattern i.
        bool same = actual.size() == expected.size();
        for (qsizetype i = 0; same && i < expected.size(); ++i)
            same = MatchesPattern(actual[i], expected[i]);
        EXPECT_TRUE(same) << "run log:\n" << actual.join(QLatin1Char('\n')).toStdString() << "\nexpected:\n"
                          << expected.join(QLatin1Char('\n')).toStdString();
    }

    void ExpectFiles() const
    {
        const TEndToEndCase& item = GetParam().Case;
        if (!item.BadFile.isEmpty()) {
            // The produced bad file loses its byte-order mark before it is compared with the
            // expanded expectation.
            EXPECT_EQ(QString::fromUtf8(WithoutByteOrderMark(work.ReadFile(item.BadFile))), Expected(item.Bad));
        }
        for (const QString& pair : item.Compare) {
            const QStringList files = pair.split(QLatin1Char(':'));
            // A colon in a path splits the pair wrongly, and this fatal assertion then skips the
            // Exists and Missing checks.
            ASSERT_EQ(files.size(), 2) << "Compare wants produced:expected, got " << pair.toStdString();
            EXPECT_EQ(QString::fromUtf8(WithoutByteOrderMark(work.ReadFile(files[0]))), Expected(files[1]))
                << "file " << files[0].toStdString();
        }
        for (const QString& name : item.Exists)
            EXPECT_TRUE(QFileInfo::exists(work.FilePath(name))) << name.toStdString() << " should exist";
        for (const QString& name : item.Missing)
            EXPECT_FALSE(QFileInfo::exists(work.FilePath(name))) << name.toStdString() << " should not exist";
    }

    // Declared before the database, so it is destroyed after it.
    TempDir work;
    std::unique_ptr<TCaseDatabase> database;
    std::vector<std::pair<QString, QString>> placeholders;
};

}  // namespace

TEST_P(EndToEndTest, RunsAsExpected)
{
    const TEndToEndCase& item = GetParam().Case;
    const TProcessResult result = RunQuillmar(work, ProgramArgs());
    EXPECT_EQ(result.ExitCode, item.ExitCode) << result.StandardOutput.toStdString();
    // Query, Rows and Log are optional; the file checks always run.
    if (!item.Query.isEmpty()) {
        EXPECT_EQ(database->Rows(item.Query), Lines(Expected(item.Rows)));
    }
    if (!item.Log.isEmpty())
        ExpectLog();
    ExpectFiles();
}

INSTANTIATE_TEST_SUITE_P(Cases, EndToEndTest, ::testing::ValuesIn(AllRuns()), RunName);
