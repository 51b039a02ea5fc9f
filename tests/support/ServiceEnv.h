#pragma once

#include "foundation/NameValueList.h"

#include <QString>

namespace quillmar::test {

// The settings a test service wrote when it started (scripts/services/
// <service>.sh writes <services folder>/<service>.env as NAME=value
// lines). Empty when the service is not running.
TNameValueList ReadServiceEnv(const QString& service);

}  // namespace quillmar::test
