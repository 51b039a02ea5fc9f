/*
 * Checks that three option classes save their keys in a fixed order, each line ending in CRLF, and
 * load back the same values.
 */
#include "session/ConvertTypeOptions.h"
#include "session/MiscOptions.h"
#include "session/RowsSelectOptions.h"
#include "support/OptionsRoundTrip.h"
#include "support/QtPrinting.h"
#include "support/Utf8Text.h"

#include <gtest/gtest.h>

using namespace quillmar;

namespace {
using quillmar::test::S;
}  // namespace

TEST(OptionsRoundTripTest, ConvertTypeOptions)
{
    TConvertTypeOptions options;
    options.ConvertType = S("JsonSetToTable");
    options.SourceType = S("JsonSet");
    options.DestType = S("Table");
    options.SourceStoreType = S("File");
    test::ExpectOptionsRoundTrip(
        options, "ConvertType=JsonSetToTable\r\nSourceType=JsonSet\r\nDestType=Table\r\nSourceStoreType=File\r\n");
}

TEST(OptionsRoundTripTest, MiscOptions)
{
    TConvertMiscOptions options;
    // Zero is saved as a value of its own rather than left out.
    options.ErrorsToAllow = 0;
    options.LogFile = S("/data/run.log");
    test::ExpectOptionsRoundTrip(options, "ErrorsToAllow=0\r\nLogFile=/data/run.log\r\n");
}

TEST(OptionsRoundTripTest, RowsSelectOptions)
{
    TConvertRowsSelectOptions options;
    options.LoadRowsType = S("Part");
    options.LoadRows = 100;
    options.SkipRows = 5;
    test::ExpectOptionsRoundTrip(options, "LoadRowsType=Part\r\nLoadRows=100\r\nSkipRows=5\r\n");
}
