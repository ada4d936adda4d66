/*
 * Builds the shared activity report from Activity::monthly, adding nothing more.
 */
#include "rptMonthlyActivity.h"

rptMonthlyActivity::rptMonthlyActivity(QWidget* parent) : ActivityReport(Activity::monthly, parent) {}
