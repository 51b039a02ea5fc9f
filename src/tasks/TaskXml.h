#pragma once

#include <QString>

namespace quillmar {

struct TScheduledTask;

// The task as a Windows Task Scheduler 2.0 definition (the XML that
// "schtasks /Create /XML" reads): author, description, one trigger and
// one program action with its arguments and working folder. Dates and
// times are written in the service's own notation, whatever the locale. The text declares UTF-16: save it so.
QString TaskDefinitionXml(const TScheduledTask& task);

}  // namespace quillmar
