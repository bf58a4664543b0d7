// The engine tests' fixture: a reset director, a running scene on demand, and a temporary asset
// folder with helpers that write small asset files into it.
#pragma once

#include "engine/director.h"
#include "engine/file_utils.h"
#include "engine/scene.h"
#include "tools/harness/temp_folder.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

class EngineTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    engine::Director& director() { return *engine::Director::getInstance(); }
    // A scene that is running from now on.
    engine::Scene* runScene();

    // Writes a file under the asset folder; answers its asset name.
    std::string writeAsset(const std::string& name, const std::string& bytes);
    std::string writePng(const std::string& name, std::uint32_t width, std::uint32_t height);
    std::string writeJpeg(const std::string& name, std::uint16_t width, std::uint16_t height);
    // A sheet with the given frames, each "name" -> {x, y, w, h}, in the "frame" form.
    std::string writeSheet(const std::string& plist,
                           const std::vector<std::pair<std::string, engine::Rect>>& frames);

    const std::string& assetFolder() const { return folder_.path(); }

private:
    harness::TempFolder folder_;
};

// PNG and JPEG headers of the given size (no picture data behind them).
std::string pngHeader(std::uint32_t width, std::uint32_t height);
std::string jpegHeader(std::uint16_t width, std::uint16_t height);
