#pragma once

#include "ActivityReport.h"

// The monthly activity report by category: one row per calendar month with activity, dated by its first service in the range.
class rptMonthlyActivity final : public ActivityReport {
public:
    explicit rptMonthlyActivity(QWidget* parent = nullptr);
};
