#pragma once

#include <QDialog>

class QLabel;

namespace quillmar::ui {

class TSqlTextView;

// The "Sql Message" window: a message (red for an error) above the SQL
// text it is about, and "Close".
class TSqlMessageForm : public QDialog {
public:
    TSqlMessageForm(const QString& dbType, QWidget* parent = nullptr);

    void SetMessage(const QString& message, bool error);
    void SetSql(const QString& sql);

    QString Message() const;
    QString Sql() const;

private:
    QLabel* FMessage;
    TSqlTextView* FSql;
};

}  // namespace quillmar::ui
