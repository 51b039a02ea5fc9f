/*
 * Finds each control of the JSON file page in the bound form by its object name and keeps a
 * pointer to it for the page's code.
 */
#include "ui/source/JsonSourcePackage.h"

#include "ui/FindControl.h"
#include "ui/source/QsciJavaScript.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTableView>
#include <QTreeView>

namespace quillmar::ui {

void TJsonSourceUIPackage::BindToForm(QWidget& form)
{
    lblDataFile = &FindControl<QLabel>(form, QStringLiteral("lblDataFile"));
    edtDataFile = &FindControl<QLineEdit>(form, QStringLiteral("edtDataFile"));
    cbbShowAs = &FindControl<QComboBox>(form, QStringLiteral("cbbShowAs"));
    edtFileContent = &FindControl<QsciScintilla>(form, QStringLiteral("edtFileContent"));
    tvNodes = &FindControl<QTreeView>(form, QStringLiteral("tvNodes"));
    cbbSubLevel = &FindControl<QComboBox>(form, QStringLiteral("cbbSubLevel"));
    lblValueNode = &FindControl<QLabel>(form, QStringLiteral("lblValueNode"));
    lblRows = &FindControl<QLabel>(form, QStringLiteral("lblRows"));
    grdSheet = &FindControl<QTableView>(form, QStringLiteral("grdSheet"));
    // The data file can be typed only for a SetType1To1 set; any other set type leaves the edit
    // disabled, and CheckInput then skips it.
    edtDataFile->setEnabled(SetType() == QLatin1String("SetType1To1"));
}

}  // namespace quillmar::ui
