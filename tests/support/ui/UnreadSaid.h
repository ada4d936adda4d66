#pragma once

#include "ReportFrame.h"
#include "ReportPreview.h"
#include "TestEnvironment.h"
#include "engine/ReportLayout.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QRegularExpression>
#include <memory>

// What a report said of the stored values it could not read: the line after its report footer
// (empty when it printed none), the bar above its pages once they are all laid out, and the
// entries of error.log that name them, written when the report ends. Ends the report.
struct UnreadSaid {
    QString lastLine;
    QString bar;
    QStringList logged;

    // What it said, in one text: "the last line|the bar|the number of entries".
    QString summary() const { return QStringLiteral("%1|%2|%3").arg(lastLine, bar).arg(logged.size()); }
    // The summary of a report that named one row as `named` names it ("FoodService %1
    // NumberOfBags \"two\"", "%1" standing for the row's key `key`), in one entry of the log;
    // of one that named none when `named` is empty.
    static QString ofOneRow(const QString& named, qint64 key)
    {
        if (named.isEmpty())
            return QStringLiteral("||0");
        const QString notice = QStringLiteral("1 row could not be read and is left out: %1.").arg(named.arg(key));
        return notice + QLatin1Char('|') + notice + QStringLiteral("|1");
    }

    template <typename Report>
    static UnreadSaid of(std::unique_ptr<Report>& report, const TestEnvironment& env)
    {
        UnreadSaid said;
        const report::LaidOutReport laidOut = report->LayOut();
        for (const report::Page& page : laidOut.pages)
            if (const report::PlacedItem* line = page.find(QStringLiteral("lblUnreadRows")))
                said.lastLine = line->text;
        ReportPreview& preview = report->Preview();
        QElapsedTimer waited;
        waited.start();
        while (!preview.layoutComplete() && waited.elapsed() < 20000)
            QCoreApplication::processEvents();
        said.bar = preview.notice();
        report.reset();
        static const QRegularExpression entry(QStringLiteral("Error Description: (.* could not be read .*)"));
        for (const QString& line : env.errorLog().split(QRegularExpression(QStringLiteral("[\r\n]+"))))
            if (const QRegularExpressionMatch match = entry.match(line); match.hasMatch())
                said.logged << match.captured(1);
        return said;
    }
};
