#pragma once

#include "access/DbValue.h"

#include <QString>
#include <QStringList>

#include <vector>

namespace quillmar {

// The values of one execution of a statement, in the order of its parameters.
using TDbRow = std::vector<TDbValue>;

// One named parameter of a statement and the value bound to it.
class TDbParam {
public:
    explicit TDbParam(QString name) : FName(std::move(name)) {}

    const QString& Name() const { return FName; }
    const TDbValue& Value() const { return FValue; }
    void SetValue(TDbValue value) { FValue = std::move(value); }
    // Back to an untyped NULL.
    void Clear() { FValue = TDbValue(); }

private:
    QString FName;
    TDbValue FValue;
};

// The parameters of a statement, in order of first use in its text. Names
// compare without regard to case, as servers treat bind names.
class TDbParams {
public:
    // Takes the new statement's names; values of names that stay are kept.
    void Assign(const QStringList& names);

    int Count() const { return static_cast<int>(FParams.size()); }
    TDbParam& At(int index) { return FParams.at(static_cast<size_t>(index)); }
    const TDbParam& At(int index) const { return FParams.at(static_cast<size_t>(index)); }

    // The bound values, in order; SetValues binds such a row again.
    TDbRow Values() const;
    void SetValues(const TDbRow& values);

    TDbParam* FindParam(const QString& name);
    // Raises EDatabaseError "Parameter '<name>' not found" when missing.
    TDbParam& ParamByName(const QString& name);

private:
    std::vector<TDbParam> FParams;
};

}  // namespace quillmar
