#pragma once
#include "reports/report_lines.h"
