// The open dispatch purges the blocks a DXF import left unused.
#include <gtest/gtest.h>

#include <fstream>
#include <memory>

#include "engine/document/open_save/open_save_steps.h"
#include "engine/document/record_test_support.h"
#include "engine/formats/drawings/dwg_handover.h"
#include "platform/system/test_support.h"

namespace {

// A converter that defines "Used" and "Spare" and places "Used" once.
class BlockImportReader : public DwgReader {
public:
    void Bind(CTovwinDoc& doc, CDwgDoc&) override { doc_ = &doc; }
    int Import() override
    {
        for (const char* name : {"Used", "Spare"}) {
            BlockDefinition& block = doc_->m_Blocks[doc_->m_nBlocks++];
            doc_->SetLongName(kLongNameBlock, block.header, name);
            if (!block.cells.Allocate(2)) return 0;
            doc_->MakeLine(block.cells.data(), 0, 0, 1, 0, 0, 0);
            SetCellU8(block.cells.data() + 1, kCellType, kPrimEnd);
            block.SetUsed(1);
            block.SyncCapacity();
        }
        return doc_->AddBlockReference("Used", 5, 5, 0, 1, 1, 0) >= 0 ? 1 : 0;
    }
    DwgImportResults Results() const override { return {}; }

private:
    CTovwinDoc* doc_ = nullptr;
};

TEST(BlockPurgeDispatch, AnOpenedDxfKeepsOnlyTheBlocksItUses)
{
    ScopedOpenSaveSteps steps;
    platform::test::ScratchFolder dir;
    RegisterDwgConverters([]() -> std::unique_ptr<DwgReader> { return std::make_unique<BlockImportReader>(); },
                          nullptr);
    std::ofstream(dir / "plan.dxf") << "0\nEOF\n";
    auto doc = engine_test::NewDoc();
    const int opened = doc->OnOpenDocument((dir / "plan.dxf").c_str());
    RegisterDwgConverters(nullptr, nullptr);
    ASSERT_EQ(opened, 1);
    EXPECT_EQ(doc->m_nBlocks, 1);
    EXPECT_NE(doc->GetBlockDefinition("Used"), nullptr);
    EXPECT_EQ(doc->GetBlockDefinition("Spare"), nullptr);
}

}  // namespace
