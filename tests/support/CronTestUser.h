#pragma once

#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <memory>
#include <string>

namespace quillmar {
class TCronTaskScheduler;
}

namespace quillmar::test {

// A throw-away user whose crontab a test may change, so that no real
// crontab is ever touched; creating users needs root. Users that killed
// runs left behind go first (scripts/services/test-users.sh).
class TCronTestUser {
public:
    TCronTestUser();
    ~TCronTestUser();
    TCronTestUser(const TCronTestUser&) = delete;
    TCronTestUser& operator=(const TCronTestUser&) = delete;

    // Empty when the user exists; else why the test must skip.
    const std::string& SkipReason() const { return FSkipReason; }
    const QString& Name() const { return FName; }

    // A file in the user's home, which the user owns.
    QString HomePath(const QString& name) const;
    // Hands everything in the home to the user (after a test wrote there).
    void GiveHomeToUser() const;
    // The user's crontab text ("crontab -l"), and replacing it.
    QString Crontab() const;
    bool SetCrontab(const QString& text) const;
    // A scheduler over the user's crontab, with run records in the home.
    std::unique_ptr<TCronTaskScheduler> Scheduler() const;

private:
    std::unique_ptr<QTemporaryDir> FHome;
    QString FName;
    std::string FSkipReason;
};

}  // namespace quillmar::test
