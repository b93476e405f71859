/*
 * Gives table tests their rows, either from an authored file or from text written in the test.
 */
#pragma once

#include "framework/TSVTable.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace game::test
{

/// The text of an authored table, "assets/tables/<id>.tsv".
inline std::string ReadTableText(const std::string& id)
{
    std::ifstream file(std::string(BOXGYM_ASSETS_DIR) + "/tables/" + id + ".tsv", std::ios::binary);
    // A missing file fails the test without stopping it, and the caller goes on with empty text.
    EXPECT_TRUE(file.good()) << "missing table " << id;
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

// T can't be deduced, so callers name the row type.
template <typename T>
std::vector<T> ReadTable(const std::string& id)
{
    return TSVTable::ReadRows<T>(ReadTableText(id), 128);
}

template <typename T>
std::vector<T> ParseRows(const std::string& text)
{
    return TSVTable::ReadRows<T>(text, 16);
}

} // namespace game::test
