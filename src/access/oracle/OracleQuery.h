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

    bool RunsGroups() const override { return true; }

protected:
    void DoPrepare() override;
    void DoUnprepare() override;
    void DoExecute(const TDbParams& params) override;
    // Array DML: one execution for the whole group.
    void DoExecuteGroup(const std::vector<TDbRow>& rows) override;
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
    // One parameter's values for every row of a group, side by side.
    struct TArrayBind {
        QByteArray Data;
        std::vector<oci::sb2> Indicators;
        std::vector<oci::ub2> Lengths;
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
    // Raises EDatabaseError when a parameter's rows cannot share one array
    // (large objects, or values of different external types).
    void BindArrays(const std::vector<TDbRow>& rows);
    // Runs a statement without parameters or result (a savepoint).
    void RunCommand(const char* sql);
    void DescribeAndDefine();
    TDbValue FetchedValue(const TDefine& define) const;
    QByteArray ReadLob(const TDefine& define) const;
    void FreeDefines();

    TOracleConnection& FOra;
    oci::Handle* FStmt = nullptr;
    bool FIsSelect = false;
    std::vector<TBind> FBinds;
    std::vector<TArrayBind> FArrayBinds;
    std::vector<std::unique_ptr<TDefine>> FDefines;
    QList<TDbFieldDef> FFields;
    qint64 FRowsAffected = 0;
};

}  // namespace quillmar
