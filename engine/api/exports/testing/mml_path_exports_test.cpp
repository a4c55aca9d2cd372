// The material folder an outside program asks for (GyzGetMMLPath) is the
// one opening an archive with embedded extension data extracted its
// files into: the pictures the materials name are found there.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/api/app/engine_app.h"
#include "engine/api/exports/gyzcad.h"
#include "engine/document/tovwin_doc.h"
#include "engine/records/engine_neighbours.h"
#include "engine/view/mapping/view_installer.h"
#include "platform/files/win_paths.h"
#include "platform/system/test_support.h"

namespace {

TEST(MmlPathExports, TheMaterialFolderIsWhereTheArchivesFilesWereExtracted)
{
    ScopedEngineSettings settings;
    ScopedEngineNeighbours hooks;
    InstallEngineView();
    platform::test::ScratchFolder dir;
    std::filesystem::create_directories(dir / "tex");
    // A BMP of 2 x 1 pixels, its last bytes the tag (the archive carries a
    // picture only when its header and sizes are a picture's).
    std::string stone("BM\x41\0\0\0\0\0\0\0\x36\0\0\0\x28\0\0\0\x02\0\0\0\x01\0\0\0\x01\0\x18\0", 30);
    stone += std::string(24, '\0') + "\x10\x20\x30\x40\x50\x60" + "stone";
    std::ofstream(dir / "tex/stone.bmp", std::ios::binary) << stone;
    GyzDocument* made = GyzNew();
    ASSERT_NE(made, nullptr);
    CTovwinDoc& doc = *reinterpret_cast<CTovwinDoc*>(made);
    doc.AddLine(0, 0, 10, 10, 0, 0);
    doc.m_bEmbedExtData = 1;
    const std::string picture = platform::to_stored_path(dir / "tex/stone.bmp");
    std::memcpy(doc.MaterialDefinitionEntry(5) + 4, "stone", 6);
    std::memcpy(doc.MaterialDefinitionEntry(5) + 140, picture.c_str(), picture.size() + 1);
    const std::string path = dir / "plan.gyz";
    ASSERT_EQ(GyzWrite(made, path.c_str()), 1);
    GyzDelete(made);
    std::filesystem::remove_all(dir / "tex");

    GyzDocument* opened = GyzNew();
    ASSERT_EQ(GyzRead(opened, path.c_str()), 1);
    EXPECT_EQ(GyzIsMMLEmbedded(opened), 1);
    char folder[260] = {};
    ASSERT_EQ(GyzGetMMLPath(opened, folder), 1);
    ASSERT_NE(folder[0], '\0');
    const auto* materials = static_cast<const uint8_t*>(GyzGetMaterial(opened));
    ASSERT_NE(materials, nullptr);
    const std::string named = reinterpret_cast<const char*>(materials + 5 * kMaterialDefinitionBytes + 140);
    EXPECT_EQ(named, std::string(folder) + "\\stone.bmp");
    std::ifstream in(platform::resolve_stored_path(named), std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), stone);
    GyzDelete(opened);
}

}  // namespace
