#pragma once

#include "engine/core/TypeRegistry.h"
#include "framework/ISupportTSV.h"
#include "framework/VListAssetTSV.h"

#include <string>

namespace game
{

/// One row of a notification table: title, content and a time in seconds.
class NotificationConfig : public ISupportTSV
{
public:
    std::string title;
    std::string content;
    int time = 0;

    static void Describe(engine::TypeBuilder<NotificationConfig>& type);

    /// Reads the three cells in order; false when one does not parse.
    bool FromTSV(const std::string& tsv) override;
    std::string ToTSV() const override;
};

/// A table of notification rows. Nothing reads it yet.
class ListNotificationConfigAsset : public VListAssetTSV<NotificationConfig>
{
public:
    static void Describe(engine::TypeBuilder<ListNotificationConfigAsset>& type) { VListAssetTSV::Describe(type); }
};

} // namespace game
