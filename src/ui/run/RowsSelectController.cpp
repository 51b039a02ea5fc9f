/*
 * Puts the rows selection (a choice box, a row count and rows to skip) on the summary page and
 * back. The view reports changes of all three controls, and shows the count and skip controls only
 * for a choice after the first. The controller copies the controls to the rows options and back,
 * loading under a pause of the view's events.
 */
#include "ui/run/RowsSelectController.h"

#include "session/RowsSelectOptions.h"
#include "ui/run/SummaryPackages.h"

#include <QComboBox>
#include <QLabel>
#include <QSpinBox>

namespace quillmar::ui {

TConvertRowsSelectView::TConvertRowsSelectView(TConvertRowsSelectUIPackage& package) : FPackage(package)
{
    HookChange(*package.cbbConvertRows, &QComboBox::currentIndexChanged);
    Hook(*package.cbbConvertRows, &QComboBox::currentIndexChanged, [this](int index) { ShowPartControls(index > 0); });
    HookChange(*package.edtConvertRows, &QSpinBox::valueChanged);
    HookChange(*package.edtSkipRows, &QSpinBox::valueChanged);
    // The initial choice and hiding below run under the pause, in the same way as loading.
    const TViewEventsPause pause(this);
    package.cbbConvertRows->setCurrentIndex(0);
    // Called directly, since setting an index that is already 0 emits no change.
    ShowPartControls(false);
}

void TConvertRowsSelectView::ShowPartControls(bool show)
{
    for (QWidget* control : {static_cast<QWidget*>(FPackage.edtConvertRows),
                             static_cast<QWidget*>(FPackage.lblSkipRows), static_cast<QWidget*>(FPackage.edtSkipRows)})
        control->setVisible(show);
}

void TConvertRowsSelectController::InitUI()
{
    SetView(std::make_unique<TConvertRowsSelectView>(PackageAs<TConvertRowsSelectUIPackage>()));
}

void TConvertRowsSelectController::DoSaveSessionOptions()
{
    const auto& package = PackageAs<TConvertRowsSelectUIPackage>();
    auto& options = OptionsAs<TConvertRowsSelectOptions>();
    options.LoadRowsType = package.cbbConvertRows->currentText();
    // "All" stores a count of 0 whatever the spin box holds. This comparison is case-sensitive,
    // unlike the load's lookup.
    options.LoadRows = options.LoadRowsType == QLatin1String("All") ? 0 : package.edtConvertRows->value();
    options.SkipRows = package.edtSkipRows->value();
}

void TConvertRowsSelectController::DoLoadSessionOptions()
{
    const auto& package = PackageAs<TConvertRowsSelectUIPackage>();
    const auto& options = OptionsAs<TConvertRowsSelectOptions>();
    auto& view = static_cast<TConvertRowsSelectView&>(*View());
    const TViewEventsPause pause(&view);
    // In any letter case, as the run reads it.
    const int index = package.cbbConvertRows->findText(options.LoadRowsType, Qt::MatchFixedString);
    // An unknown type leaves the current choice as it is.
    if (index >= 0)
        package.cbbConvertRows->setCurrentIndex(index);
    // Visibility follows the options, since the choice box's own handler runs under the pause.
    view.ShowPartControls(options.IsPart());
    package.edtConvertRows->setValue(options.LoadRows);
    package.edtSkipRows->setValue(options.SkipRows);
}

}  // namespace quillmar::ui
