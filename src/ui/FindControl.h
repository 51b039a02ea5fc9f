#pragma once

#include "foundation/Exceptions.h"

#include <QWidget>

namespace quillmar::ui {

// A control of a loaded form by its object name, compared without regard to
// case. A missing one raises "Can not find '<name>' in '<form name>'".
template <typename T>
T& FindControl(const QWidget& form, const QString& name)
{
    for (T* child : form.findChildren<T*>())
        if (child->objectName().compare(name, Qt::CaseInsensitive) == 0)
            return *child;
    throw Exception(QStringLiteral("Can not find '") + name + QStringLiteral("' in '") + form.objectName()
                    + QLatin1Char('\''));
}

}  // namespace quillmar::ui
