/*
 * Exercises the converter hand-over with a fake reader and writer instead of real ones. A scope
 * guard registers factories for both, the hand-over calls make and run them, and the tests check
 * the returned value, the results carried into the CDwgDoc and the destruction. The fakes live
 * only inside a hand-over call, so they talk to the tests through file-level globals, which each
 * test sets before it relies on them.
 */
#include "engine/dwg/holder/dwg_handover.h"

#include <gtest/gtest.h>

#include "engine/document/record_test_support.h"

namespace {

int g_destroyed = 0;
int g_importResult = 1;

class TestReader : public DwgReader {
public:
    ~TestReader() override { ++g_destroyed; }
    void Bind(CTovwinDoc& doc, CDwgDoc& dwg) override
    {
        doc_ = &doc;
        dwg_ = &dwg;
    }
    int Import() override
    {
        // Runs before the result is returned, so a failing import leaves a line behind too. Bind
        // must have come first, as doc_ starts null.
        doc_->AddLine(0, 0, 10, 10, 0, 0);
        return g_importResult;
    }
    DwgImportResults Results() const override
    {
        DwgImportResults r;
        r.plotScale[0] = 0.02;
        r.paperSize = 0;
        r.scaleApplies = 1;
        r.scaleValue = 50;
        return r;
    }

private:
    CTovwinDoc* doc_ = nullptr;
    CDwgDoc* dwg_ = nullptr;
};

class TestWriter : public DwgWriter {
public:
    ~TestWriter() override { ++g_destroyed; }
    void Bind(CTovwinDoc& doc, CDwgDoc& dwg, CTovwinView* view) override
    {
        doc_ = &doc;
        dwg_ = &dwg;
        view_ = view;
    }
    // 7 differs from both 0 and a plain 1, so the test can tell that the writer's own value came
    // back; an unbound pointer or a non-null view gives 0.
    int ExportDwg() override { return doc_ && dwg_ && !view_ ? 7 : 0; }

private:
    CTovwinDoc* doc_ = nullptr;
    CDwgDoc* dwg_ = nullptr;
    CTovwinView* view_ = nullptr;
};

struct Registered {
    Registered()
    {
        RegisterDwgConverters([]() -> std::unique_ptr<DwgReader> { return std::make_unique<TestReader>(); },
                              []() -> std::unique_ptr<DwgWriter> { return std::make_unique<TestWriter>(); });
    }
    // Registration outlives a test, so without this the fakes would still be there for a test that
    // expects none.
    ~Registered() { RegisterDwgConverters(nullptr, nullptr); }
};

TEST(DwgHandOver, NothingRegisteredReturnsZero)
{
    auto doc = engine_test::NewDoc();
    CDwgDoc dwg;
    EXPECT_EQ(ImportDwgRecords(*doc, dwg), 0);
    EXPECT_EQ(ExportDwgRecords(*doc, dwg), 0);
    EXPECT_DOUBLE_EQ(dwg.results.plotScale[0], 0.01);
}

TEST(DwgHandOver, ImportCarriesTheResultsOnlyOnSuccess)
{
    Registered registered;
    for (int result : {1, 0}) {
        g_importResult = result;
        g_destroyed = 0;
        auto doc = engine_test::NewDoc();
        CDwgDoc dwg;
        EXPECT_EQ(ImportDwgRecords(*doc, dwg), result);
        EXPECT_EQ(g_destroyed, 1);
        // One cell in both passes: the hand-over does not take back what a failed import added.
        EXPECT_EQ(doc->m_nUsedCells, 1);
        // With result 1 the reader's 0.02, 0 and 50 arrive; with 0 the CDwgDoc keeps its initial
        // 0.01, 3 and 1000.
        EXPECT_DOUBLE_EQ(dwg.results.plotScale[0], result ? 0.02 : 0.01);
        EXPECT_EQ(dwg.results.paperSize, result ? 0 : 3);
        EXPECT_DOUBLE_EQ(dwg.results.scaleValue, result ? 50.0 : 1000.0);
    }
    g_importResult = 1;
}

TEST(DwgHandOver, ExportRunsTheWriterWithTheView)
{
    Registered registered;
    g_destroyed = 0;
    auto doc = engine_test::NewDoc();
    CDwgDoc dwg;
    EXPECT_EQ(ExportDwgRecords(*doc, dwg), 7);
    EXPECT_EQ(g_destroyed, 1);
}

}  // namespace
