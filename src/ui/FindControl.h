#pragma once

#include "foundation/Exceptions.h"

#include <QWidget>

namespace quillmar::ui {

// A control of a loaded form by its object name, compared without regard to
// case, or nothing when the form has none (for optional controls).
template <typename T>
T* FindOptionalControl(const QWidget& form, const QString& name)
{
    for (T* child : form.findChildren<T*>())
        if (child->objectName().compare(name, Qt::CaseInsensitive) == 0)
            return child;
    return nullptr;
}

// As above; a missing one raises "Can not find '<name>' in '<form name>'".
template <typename T>
T& FindControl(const QWidget& form, const QString& name)
{
    if (T* control = FindOptionalControl<T>(form, name))
        return *control;
    throw Exception(QStringLiteral("Can not find '") + name + QStringLiteral("' in '") + form.objectName()
                    + QLatin1Char('\''));
}

}  // namespace quillmar::ui
