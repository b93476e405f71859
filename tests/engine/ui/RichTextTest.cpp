#include "engine/ui/RichText.h"

#include <gtest/gtest.h>

TEST(RichTextTest, Placeholder) {}
