/*
 * Builds the shared activity report from Activity::daily, adding nothing more.
 */
#include "rptDailyActivity.h"

rptDailyActivity::rptDailyActivity(QWidget* parent) : ActivityReport(Activity::daily, parent) {}
