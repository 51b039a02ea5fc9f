/*
 * Builds the "Sql Message" dialog in code: a label for the message above a highlighted view of the
 * SQL, with a Close button that accepts the dialog. The setters fill the two parts and the getters
 * read back what they show.
 */
#include "ui/SqlMessageForm.h"

#include "ui/SqlTextView.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace quillmar::ui {

TSqlMessageForm::TSqlMessageForm(const QString& dbType, QWidget* parent)
    : QDialog(parent), FMessage(new QLabel(this)), FSql(new TSqlTextView(dbType, this))
{
    setObjectName(QStringLiteral("TSqlMessageForm"));
    setWindowTitle(QStringLiteral("Sql Message"));
    FMessage->setObjectName(QStringLiteral("lblMessage"));
    // Plain text keeps a server message with angle brackets from being read as markup; wrapping
    // keeps long errors inside the window, and selection lets the user copy them.
    FMessage->setTextFormat(Qt::PlainText);
    FMessage->setWordWrap(true);
    FMessage->setTextInteractionFlags(Qt::TextSelectableByMouse);
    FSql->setObjectName(QStringLiteral("memSql"));
    auto* close = new QPushButton(QStringLiteral("Close"), this);
    close->setObjectName(QStringLiteral("btnClose"));
    // Close accepts rather than rejects, so exec() returns Accepted when the button is used.
    connect(close, &QPushButton::clicked, this, &QDialog::accept);
    auto* buttons = new QDialogButtonBox(this);
    buttons->addButton(close, QDialogButtonBox::AcceptRole);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(FMessage);
    // Stretch 1 gives the SQL view all extra height as the dialog grows; the label and buttons
    // keep their size.
    layout->addWidget(FSql, 1);
    layout->addWidget(buttons);
    resize(560, 360);
}

void TSqlMessageForm::SetMessage(const QString& message, bool error)
{
    FMessage->setText(message);
    // The colour is set on every call, so a later message that is not an error turns back to
    // black.
    FMessage->setStyleSheet(error ? QStringLiteral("color: red") : QStringLiteral("color: black"));
}

void TSqlMessageForm::SetSql(const QString& sql)
{
    FSql->setText(sql);
}

QString TSqlMessageForm::Message() const
{
    return FMessage->text();
}

QString TSqlMessageForm::Sql() const
{
    return FSql->text();
}

}  // namespace quillmar::ui
