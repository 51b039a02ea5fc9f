#pragma once

#include <QString>

namespace quillmar {

// Where a long operation (a conversion run, a download) reports how far it
// has come. Positions are 64-bit: a download counts bytes.
class TProgressMonitor {
public:
    virtual ~TProgressMonitor() = default;

    // -1: no total is known.
    virtual void SetTotal(qint64 total) = 0;
    virtual void Progress(qint64 position) = 0;
    virtual void Finish(qint64 position) = 0;
    virtual void Reset() = 0;
    virtual void Notify(const QString& text) = 0;
    virtual void Message(const QString& text) = 0;
    // Elapsed and remaining times count from now on.
    virtual void StartTimer() = 0;
};

// A monitor for callers without any display.
class TMockProgressMonitor : public TProgressMonitor {
public:
    void SetTotal(qint64 /*total*/) override {}
    void Progress(qint64 /*position*/) override {}
    void Finish(qint64 /*position*/) override {}
    void Reset() override {}
    void Notify(const QString& /*text*/) override {}
    void Message(const QString& /*text*/) override {}
    void StartTimer() override {}
};

}  // namespace quillmar
