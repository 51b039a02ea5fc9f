#pragma once

#include "support/TempDir.h"

#include <QByteArray>
#include <QByteArrayList>
#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

namespace quillmar::test {

// The section's key lines without the one at index.
inline QByteArray WithoutLine(const QByteArrayList& lines, qsizetype index)
{
    QByteArray text;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        if (i != index)
            text += lines.at(i) + "\r\n";
    }
    return text;
}

// Checks how an options object (anything with SaveToFile and LoadFromFile)
// keeps its keys in a session file section:
// - saved into a new file, the section holds exactly expectedKeys (key
//   lines ended by CR LF, in order);
// - loaded into a new object and saved again, it gives the same text, and
//   the object equals the saved one where the class compares;
// - loaded from the section without any one key that holds a value, and
//   saved again, it gives another text: every key written is also read.
//   unreadKeys are written for another reader and left out of this check.
template <typename Options>
void ExpectOptionsRoundTrip(const Options& saved, const QByteArray& expectedKeys, const QStringList& unreadKeys = {})
{
    const QString section = QStringLiteral("Load");
    const QByteArray header = "[Load]\r\n";
    TempDir dir;
    saved.SaveToFile(dir.FilePath(QStringLiteral("saved.jif")), section);
    ASSERT_EQ(dir.ReadFile(QStringLiteral("saved.jif")), header + expectedKeys);

    const auto resaved = [&](const QByteArray& keys, const QString& name) {
        Options loaded;
        loaded.LoadFromFile(dir.WriteFile(name + QStringLiteral(".jif"), header + keys), section);
        loaded.SaveToFile(dir.FilePath(name + QStringLiteral("-again.jif")), section);
        return dir.ReadFile(name + QStringLiteral("-again.jif"));
    };
    EXPECT_EQ(resaved(expectedKeys, QStringLiteral("whole")), header + expectedKeys);
    if constexpr (requires { saved.Equals(saved); }) {
        Options loaded;
        loaded.LoadFromFile(dir.FilePath(QStringLiteral("saved.jif")), section);
        EXPECT_TRUE(loaded.Equals(saved));
    }

    QByteArrayList lines = expectedKeys.split('\n');
    for (QByteArray& line : lines)
        line = line.trimmed();
    lines.removeAll(QByteArray());
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const QByteArray& line = lines.at(i);
        const QString key = QString::fromUtf8(line.left(line.indexOf('=')));
        if (line.endsWith('=') || unreadKeys.contains(key))
            continue;
        SCOPED_TRACE(line.constData());
        EXPECT_NE(resaved(WithoutLine(lines, i), QStringLiteral("without-%1").arg(i)), header + expectedKeys);
    }
}

}  // namespace quillmar::test
