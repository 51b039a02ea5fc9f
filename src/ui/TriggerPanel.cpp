/*
 * Edits one task trigger with a stack of pages for once, daily, weekly and monthly under a shared
 * start time. SetTrigger shows the kind's page and loads its fields, and Trigger reads the
 * controls back for a kind picked in the wizard's list. Week-day and month check boxes map to bit
 * masks by their object names. Every check box and the day radio button report changes through the
 * optional FOnChanged callback.
 */
#include "ui/TriggerPanel.h"

#include "ui_TriggerPanel.h"

#include "ui/FindControl.h"

#include <QCheckBox>

namespace quillmar::ui {

namespace {

// Check boxes in the order of their mask bits (Sunday 1, January 1).
const QStringList WeekDayBoxes = {QStringLiteral("chkSunday"),   QStringLiteral("chkMonday"), QStringLiteral("chkTuesday"),
                                  QStringLiteral("chkWednesday"), QStringLiteral("chkThursday"), QStringLiteral("chkFriday"),
                                  QStringLiteral("chkSaturday")};
const QStringList MonthBoxes = {QStringLiteral("chkJanuary"), QStringLiteral("chkFebruary"), QStringLiteral("chkMarch"),
                                QStringLiteral("chkApril"),   QStringLiteral("chkMay"),      QStringLiteral("chkJune"),
                                QStringLiteral("chkJuly"),    QStringLiteral("chkAugust"),   QStringLiteral("chkSeptember"),
                                QStringLiteral("chkOctober"), QStringLiteral("chkNovember"), QStringLiteral("chkDecember")};

// Index of the lowest set bit among bits 0 to 30, so 0b1100 gives 2; a mask with no set bit gives
// 0.
int LowestBitIndex(int bits)
{
    for (int i = 0; i < 31; ++i)
        if (bits & (1 << i))
            return i;
    return 0;
}

}  // namespace

TTriggerPanel::TTriggerPanel(QWidget* parent) : QWidget(parent), FUi(std::make_unique<Ui::TTriggerPanel>())
{
    FUi->setupUi(this);
    const QDateTime now = QDateTime::currentDateTime();
    // The start time defaults to the current hour and minute with seconds dropped; both date
    // pickers default to today.
    FUi->dtpStartTime->setTime(QTime(now.time().hour(), now.time().minute()));
    FUi->dtpOnceDate->setDate(now.date());
    FUi->dtpDailyDate->setDate(now.date());
    // FOnChanged is read at each signal, so a callback set after construction is still called.
    const auto changed = [this] {
        if (FOnChanged)
            FOnChanged();
    };
    // Every check box in the panel is connected, the week-day and month boxes among them.
    for (QCheckBox* box : findChildren<QCheckBox*>())
        connect(box, &QCheckBox::toggled, this, changed);
    connect(FUi->rbDay, &QRadioButton::toggled, this, changed);
}

TTriggerPanel::~TTriggerPanel() = default;

void TTriggerPanel::ShowKind(TTriggerKind kind)
{
    // Kinds without a page of their own, the event triggers, show the empty page.
    QWidget* page = FUi->pnlNone;
    switch (kind) {
    case TTriggerKind::Once:
        page = FUi->pnlOnce;
        break;
    case TTriggerKind::Daily:
        page = FUi->pnlDaily;
        break;
    case TTriggerKind::Weekly:
        page = FUi->pnlWeekly;
        break;
    case TTriggerKind::MonthlyDate:
    case TTriggerKind::MonthlyDOW:
        page = FUi->pnlMonthly;
        break;
    default:
        break;
    }
    FUi->stkTrigger->setCurrentWidget(page);
    // Event kinds hide the start time and its label.
    FUi->dtpStartTime->setVisible(!IsEventTrigger(kind));
    FUi->lblStartTime->setVisible(!IsEventTrigger(kind));
}

int TTriggerPanel::CheckedBits(const QStringList& names) const
{
    int bits = 0;
    for (int i = 0; i < names.size(); ++i)
        if (FindControl<QCheckBox>(*this, names[i]).isChecked())
            bits |= 1 << i;
    return bits;
}

void TTriggerPanel::CheckBits(const QStringList& names, int bits)
{
    for (int i = 0; i < names.size(); ++i)
        FindControl<QCheckBox>(*this, names[i]).setChecked(bits & (1 << i));
}

TTaskTrigger TTriggerPanel::Trigger(TTriggerKind listKind) const
{
    TTaskTrigger trigger;
    trigger.Kind = listKind;
    // Today stays the begin date unless the kind has a date control, which only Once and Daily do.
    trigger.BeginDate = QDate::currentDate();
    trigger.StartTime = QTime(FUi->dtpStartTime->time().hour(), FUi->dtpStartTime->time().minute());
    switch (listKind) {
    case TTriggerKind::Once:
        trigger.BeginDate = FUi->dtpOnceDate->date();
        break;
    case TTriggerKind::Daily:
        trigger.BeginDate = FUi->dtpDailyDate->date();
        // "Every day" means interval 1; otherwise the spin box gives the number of days.
        trigger.Interval = FUi->rbEveryDay->isChecked() ? 1 : FUi->spnDays->value();
        break;
    case TTriggerKind::Weekly:
        trigger.Interval = FUi->spnWeeks->value();
        trigger.WeekDays = CheckedBits(WeekDayBoxes);
        break;
    case TTriggerKind::MonthlyDate:
    case TTriggerKind::MonthlyDOW:
        trigger.Months = CheckedBits(MonthBoxes);
        // The radio choice, not listKind, decides which monthly kind comes out.
        if (FUi->rbThe->isChecked()) {
            trigger.Kind = TTriggerKind::MonthlyDOW;
            // The week is stored 1-based from the combo index, and the week day is one bit, so
            // combo index 2 gives 1 << 2 = 4.
            trigger.Week = FUi->cbbWeek->currentIndex() + 1;
            trigger.WeekDays = 1 << FUi->cbbWeekDay->currentIndex();
        } else {
            trigger.Kind = TTriggerKind::MonthlyDate;
            trigger.MonthDays = MonthDayBit(FUi->spnDay->value());
        }
        break;
    default:
        // Event triggers run when something happens, not at a time.
        trigger.StartTime = QTime(0, 0);
        break;
    }
    return trigger;
}

void TTriggerPanel::SetTrigger(const TTaskTrigger& trigger)
{
    ShowKind(trigger.Kind);
    // An invalid start time leaves the control as it was.
    if (trigger.StartTime.isValid())
        FUi->dtpStartTime->setTime(trigger.StartTime);
    switch (trigger.Kind) {
    case TTriggerKind::Once:
        FUi->dtpOnceDate->setDate(trigger.BeginDate);
        break;
    case TTriggerKind::Daily:
        FUi->dtpDailyDate->setDate(trigger.BeginDate);
        // An interval of 0 or 1 selects "Every day"; the spin box still gets the raw interval.
        FUi->rbEveryDay->setChecked(trigger.Interval <= 1);
        FUi->rbEveryNDays->setChecked(trigger.Interval > 1);
        FUi->spnDays->setValue(trigger.Interval);
        break;
    case TTriggerKind::Weekly:
        FUi->spnWeeks->setValue(trigger.Interval);
        CheckBits(WeekDayBoxes, trigger.WeekDays);
        break;
    case TTriggerKind::MonthlyDate:
        FUi->rbDay->setChecked(true);
        // Only the lowest day bit is shown, as day index plus one: a mask with bits 4 and 14 set
        // shows 5.
        FUi->spnDay->setValue(LowestBitIndex(trigger.MonthDays) + 1);
        CheckBits(MonthBoxes, trigger.Months);
        break;
    case TTriggerKind::MonthlyDOW:
        FUi->rbThe->setChecked(true);
        // The week is stored 1-based, while the combo is 0-based.
        FUi->cbbWeek->setCurrentIndex(trigger.Week - 1);
        // Only the lowest week-day bit selects the day shown.
        FUi->cbbWeekDay->setCurrentIndex(LowestBitIndex(trigger.WeekDays));
        CheckBits(MonthBoxes, trigger.Months);
        break;
    // Event triggers have no fields beyond the page chosen in ShowKind.
    default:
        break;
    }
}

}  // namespace quillmar::ui
