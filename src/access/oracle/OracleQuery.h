#pragma once

#include "access/DbQuery.h"
#include "access/oracle/OciApi.h"

#include <QByteArray>

#include <memory>
#include <vector>

namespace quillmar {

class TOracleConnection;

// A statement on Oracle through OCI. ":name" placeholders are Oracle's own
// and bound by name; a name used twice binds both places.
class TOracleQuery : public TDbQuery {
public:
    explicit TOracleQuery(TOracleConnection& connection);
    ~TOracleQuery() override;

protected:
    void DoPrepare() override;
    void DoUnprepare() override;
    void DoExecute(const TDbParams& params) override;
    QList<TDbFieldDef> DoDescribeResult() override { return FFields; }
    bool DoFetch(std::vector<TDbValue>& row) override;
    void DoCloseResult() override;
    qint64 DoRowsAffected() const override { return FRowsAffected; }

private:
    // A bound value; the client reads it during execution.
    struct TBind {
        QByteArray Data;
        oci::sb2 Indicator = 0;
    };
    // One fetched column of the current row.
    struct TDefine {
        TFieldType Type = TFieldType::ftUnknown;
        oci::ub2 ExternalType = 0;
        bool National = false;
        QByteArray Buffer;
        oci::Handle* Locator = nullptr;
        oci::sb2 Indicator = 0;
        oci::ub2 Length = 0;
    };

    void PrepareStatement();
    void ReleaseStatement();
    void Bind(const TDbParams& params);
    void DescribeAndDefine();
    TDbValue FetchedValue(const TDefine& define) const;
    QByteArray ReadLob(const TDefine& define) const;
    void FreeDefines();

    TOracleConnection& FOra;
    oci::Handle* FStmt = nullptr;
    bool FIsSelect = false;
    std::vector<TBind> FBinds;
    std::vector<std::unique_ptr<TDefine>> FDefines;
    QList<TDbFieldDef> FFields;
    qint64 FRowsAffected = 0;
};

}  // namespace quillmar
