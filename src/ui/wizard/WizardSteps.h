#pragma once

#include <QStringList>
#include <QWidget>

namespace quillmar::ui {

// The step image on the left of every wizard page: one item per step, a
// caption with a one-line comment under it; the current step is highlighted.
class TWizardSteps : public QWidget {
public:
    explicit TWizardSteps(QWidget* parent = nullptr);

    void Clear();
    void AddItem(const QString& caption, const QString& comment);
    void Select(int index);

    int Count() const { return static_cast<int>(FCaptions.size()); }
    int Selected() const { return FSelected; }
    const QStringList& Captions() const { return FCaptions; }
    const QStringList& Comments() const { return FComments; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QStringList FCaptions;
    QStringList FComments;
    int FSelected = -1;
};

}  // namespace quillmar::ui
