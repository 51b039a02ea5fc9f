/*
 * Keeps a statement's parameters in text order, carrying bound values over from names the previous
 * parameter list already had.
 */
#include "access/DbParams.h"

#include "access/DbErrors.h"

namespace quillmar {

void TDbParams::Assign(const QStringList& names)
{
    std::vector<TDbParam> params;
    params.reserve(static_cast<size_t>(names.size()));
    for (const QString& name : names) {
        // For names "A, B" replacing "B, C", B keeps its old value and A starts as NULL; the match
        // ignores case.
        params.emplace_back(name);
        if (const TDbParam* old = FindParam(name))
            params.back().SetValue(old->Value());
    }
    FParams = std::move(params);
}

TDbRow TDbParams::Values() const
{
    TDbRow values;
    values.reserve(FParams.size());
    for (const TDbParam& param : FParams)
        values.push_back(param.Value());
    return values;
}

void TDbParams::SetValues(const TDbRow& values)
{
    // Stops at the shorter of the two lists, so extra values are dropped and parameters without a
    // value keep their earlier binding.
    for (size_t i = 0; i < FParams.size() && i < values.size(); ++i)
        FParams[i].SetValue(values[i]);
}

TDbParam* TDbParams::FindParam(const QString& name)
{
    for (TDbParam& param : FParams) {
        if (param.Name().compare(name, Qt::CaseInsensitive) == 0)
            return &param;
    }
    return nullptr;
}

TDbParam& TDbParams::ParamByName(const QString& name)
{
    if (TDbParam* param = FindParam(name))
        return *param;
    throw EDatabaseError(QStringLiteral("Parameter '%1' not found").arg(name));
}

}  // namespace quillmar
