#pragma once

#include "ActivityReport.h"

// The daily activity report by category: one row per day with activity.
class rptDailyActivity final : public ActivityReport {
public:
    explicit rptDailyActivity(QWidget* parent = nullptr);
};
