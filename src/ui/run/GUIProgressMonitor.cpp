/*
 * Drives a page's progress bar and three labels from the positions a long operation reports.
 * SetTotal sets the bar's range, or a negative total leaves the bar to follow the position.
 * Progress moves the bar and rewrites the percent and the message with elapsed and remaining time,
 * but only on positions that are multiples of the update interval. Finish sets the final bar value
 * and percent. Each control is held through a QPointer and checked before every write, so a
 * control that is gone is skipped. Elapsed time is taken from the clock, counted from the last
 * StartTimer.
 */
#include "ui/run/GUIProgressMonitor.h"

#include "engine/ConvertStatus.h"

#include <QLabel>
#include <QProgressBar>

#include <algorithm>
#include <limits>

namespace quillmar::ui {

namespace {

int BarValue(qint64 value)
{
    // QProgressBar takes int, so the 64-bit value is clamped into 0..INT_MAX rather than cast. For
    // example, -5 becomes 0, and 5000000000 becomes 2147483647 instead of wrapping.
    return static_cast<int>(std::clamp<qint64>(value, 0, std::numeric_limits<int>::max()));
}

void SetTextAndHint(QLabel* label, const QString& text)
{
    if (!label)
        return;
    label->setText(text);
    // The tooltip repeats the text, so a label too narrow for its text can still be read in full.
    label->setToolTip(text);
}

}  // namespace

TGUIProgressMonitor::TGUIProgressMonitor(QProgressBar& bar, QLabel& message, QLabel& percent, QLabel& notify)
    : FBar(&bar), FMessage(&message), FPercent(&percent), FNotify(&notify), FClock(&TickCount)
{
    notify.setStyleSheet(QStringLiteral("color: blue;"));
    // Gives the bar its 0..100 range and empty labels before the first SetTotal.
    Reset();
}

void TGUIProgressMonitor::Reset()
{
    if (FBar) {
        FBar->setRange(0, 100);
        FBar->setValue(0);
    }
    for (QLabel* label : {FMessage.data(), FPercent.data(), FNotify.data()})
        SetTextAndHint(label, QString());
}

void TGUIProgressMonitor::StartTimer()
{
    FStartTick = FClock();
}

void TGUIProgressMonitor::SetTotal(qint64 total)
{
    FTotal = total;
    // An unknown total (negative) sets a 0..0 range until the first MoveBar extends it.
    if (FBar)
        FBar->setMaximum(total < 0 ? 0 : BarValue(total));
}

void TGUIProgressMonitor::MoveBar(qint64 position)
{
    if (!FBar)
        return;
    // Without a total the bar follows the position.
    if (FTotal < 0)
        FBar->setMaximum(BarValue(position + 1));
    // QProgressBar ignores a value outside its range. Clamping makes a position past the total
    // show a full bar instead of leaving it where it was.
    FBar->setValue(std::clamp(BarValue(position), FBar->minimum(), FBar->maximum()));
}

void TGUIProgressMonitor::ShowPercent(qint64 position)
{
    // The percent is shown only for a known positive total. For example, 50 of 200 shows "25 %".
    if (FTotal > 0 && FPercent)
        FPercent->setText(
            QString::asprintf("%.0f %%", static_cast<double>(position) * 100.0 / static_cast<double>(FTotal)));
}

QString TGUIProgressMonitor::RemainingText(qint64 elapsed, qint64 position, qint64 total)
{
    if (total < 0)
        return QStringLiteral("--:--:--");
    // Both cases would divide by zero below.
    if (position == 0 || total == 0)
        return ElapsedText(0);
    // For example, elapsed 30000, position 25 and total 100 give 30000 / 0.25 - 30000 = 90000.
    const double remaining = static_cast<double>(elapsed) / (static_cast<double>(position) / static_cast<double>(total))
                             - static_cast<double>(elapsed);
    return ElapsedText(std::max<qint64>(0, static_cast<qint64>(remaining)));
}

void TGUIProgressMonitor::Progress(qint64 position)
{
    // The default interval is 0. It and any negative value count as 1, so the modulo below is
    // valid.
    if (FUpdateInterval <= 0)
        FUpdateInterval = 1;
    // For example, with interval 50 only 0, 50, 100 and so on are drawn; 51..99 return here.
    if (position % FUpdateInterval != 0)
        return;
    MoveBar(position);
    ShowPercent(position);
    const qint64 elapsed = FClock() - FStartTick;
    const QString count = QString::number(position);
    // Without a total the message reads "12 records / > 12 records".
    const QString total = FTotal > 0 ? QString::number(FTotal) : QStringLiteral("> ") + count;
    Message(count + QLatin1Char(' ') + FUnitWord + QStringLiteral(" / ") + total + QLatin1Char(' ') + FUnitWord
            + QStringLiteral("    Elapsed: ") + ElapsedText(elapsed) + QStringLiteral("    Remaining: ")
            + RemainingText(elapsed, position, FTotal));
}

void TGUIProgressMonitor::Finish(qint64 position)
{
    // With an unknown total the final position becomes the maximum, so the bar ends full.
    if (FBar && FTotal < 0)
        FBar->setMaximum(BarValue(position));
    if (FBar)
        FBar->setValue(std::clamp(BarValue(position), FBar->minimum(), FBar->maximum()));
    ShowPercent(position);
}

void TGUIProgressMonitor::Notify(const QString& text)
{
    SetTextAndHint(FNotify, text);
}

void TGUIProgressMonitor::Message(const QString& text)
{
    SetTextAndHint(FMessage, text);
}

void TGUIProgressMonitor::AppendMessage(const QString& text)
{
    // An empty string stands in for a label that is gone.
    Message((FMessage ? FMessage->text() : QString()) + QStringLiteral("    ") + text);
}

}  // namespace quillmar::ui
