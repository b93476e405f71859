/*
 * Exposes a notification row's fields by name and converts the row to and from TSV text; reading
 * and writing share the order title, content, time, so change both together.
 */
#include "NotificationConfig.h"

#include "framework/Zeqo.h"

namespace game
{

void NotificationConfig::Describe(engine::TypeBuilder<NotificationConfig>& type)
{
    type.Field("title", &NotificationConfig::title);
    type.Field("content", &NotificationConfig::content);
    type.Field("time", &NotificationConfig::time);
}

bool NotificationConfig::FromTSV(const std::string& tsv)
{
    return Zeqo::TryParseTSV(tsv, &title, &content, &time);
}

std::string NotificationConfig::ToTSV() const
{
    return Zeqo::ToTSV(title, content, time);
}

} // namespace game
