#pragma once

#include "ReportFrame.h"
#include "ui/ReportContracts.h"

// The client list: one line per client (key, full name, Social Security number, full address,
// home phone), ordered by last name, for all clients, the rows of the calling window's query
// or its current record; the number of clients listed at the end.
class rptClientList final : public ReportOf<ReportContract::ClientRecords> {
public:
    explicit rptClientList(QWidget* parent = nullptr);

    // The calling window's current client, used when ReportType is 2.
    QString ClientID() const { return m_clientID; }
    void setClientID(const QString& vstrNewValue) override { m_clientID = vstrNewValue; }
    // True hides the Social Security number's caption and column.
    bool HideSSN() const { return m_hideSSN; }
    void setHideSSN(bool vblnNewValue) override { m_hideSSN = vblnNewValue; }
    // 0 every client, 1 the rows of SQL, any other value the one client ClientID.
    int ReportType() const { return m_reportType; }
    void setReportType(int vintNewValue) override { m_reportType = vintNewValue; }
    // The calling window's query, used when ReportType is 1.
    QString SQL() const { return m_sql; }
    void setSQL(const QString& vstrNewValue) override { m_sql = vstrNewValue; }

    // Reads the clients and binds them, and shows or hides the Social Security number; errors
    // are reported under "rptClientList.ExecuteReport".
    void ExecuteReport() override;

private:
    QString QueryText() const;

    QString m_clientID;
    bool m_hideSSN = false;
    int m_reportType = 0;
    QString m_sql;
};
