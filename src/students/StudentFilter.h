#pragma once

#include "common/RecordSearch.h"
#include "students/StudentRecord.h"

using StudentFilter = RecordFilter<StudentRecord>;
