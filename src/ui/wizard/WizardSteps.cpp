/*
 * Keeps two parallel lists, captions and comments, plus a selected index, and repaints the widget
 * whenever any of them changes. Each step is drawn as a numbered bold caption with its comment
 * below it, elided to the width. The selected step gets the highlight colours.
 */
#include "ui/wizard/WizardSteps.h"

#include <QPainter>
#include <QPalette>

namespace quillmar::ui {

TWizardSteps::TWizardSteps(QWidget* parent) : QWidget(parent)
{
    setAutoFillBackground(true);
    setBackgroundRole(QPalette::Base);
}

void TWizardSteps::Clear()
{
    FCaptions.clear();
    FComments.clear();
    // -1 selects no item, since paintEvent compares every index with it.
    FSelected = -1;
    update();
}

void TWizardSteps::AddItem(const QString& caption, const QString& comment)
{
    FCaptions.append(caption);
    FComments.append(comment);
    update();
}

void TWizardSteps::Select(int index)
{
    FSelected = index;
    update();
}

void TWizardSteps::paintEvent(QPaintEvent* /*event*/)
{
    QPainter painter(this);
    const QFontMetrics metrics = fontMetrics();
    const int lineHeight = metrics.height();
    // Each item is two lines of text plus half a line of spacing, with 8 pixels between items.
    // With a 16-pixel line, each item is 40 pixels high, and items start at y = 8, 56, 104.
    const int itemHeight = 2 * lineHeight + lineHeight / 2;
    QFont bold = font();
    bold.setBold(true);
    for (int i = 0; i < Count(); ++i) {
        const QRect item(0, 8 + i * (itemHeight + 8), width(), itemHeight);
        const bool current = i == FSelected;
        if (current)
            painter.fillRect(item, palette().highlight());
        painter.setPen(current ? palette().highlightedText().color() : palette().text().color());
        painter.setFont(bold);
        const QRect captionRect = item.adjusted(8, 2, -4, 0);
        painter.drawText(captionRect, Qt::AlignLeft | Qt::AlignTop,
                         QString::number(i + 1) + QStringLiteral(". ") + FCaptions.at(i));
        painter.setFont(font());
        painter.drawText(captionRect.adjusted(12, lineHeight, 0, 0), Qt::AlignLeft | Qt::AlignTop,
                         metrics.elidedText(FComments.at(i), Qt::ElideRight, captionRect.width() - 12));
    }
}

}  // namespace quillmar::ui
