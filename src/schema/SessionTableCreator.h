#pragma once

#include <QString>

namespace quillmar {

class TConvertSession;
class TDBObjectFactory;

// Creates the destination table of a session when it does not exist yet,
// from the structure sampled at the start of the session's (first) source:
// the mapped destination fields, or else the source's columns with names the
// database accepts, each with the type its sampled field type maps to, and
// the session's update key as primary key. The statement goes to the
// "cmdline" log before it runs.
class TSessionTableCreator {
public:
    explicit TSessionTableCreator(TDBObjectFactory& destination) : FDestination(destination) {}

    // Whether a table was created. A session that does not load into a
    // table, writes a SQL file, or whose table exists is left alone.
    // Failures (sampling, the statement) are raised.
    bool CreateMissingTable(TConvertSession& session);

private:
    TDBObjectFactory& FDestination;
};

}  // namespace quillmar
