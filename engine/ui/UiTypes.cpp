/*
 * Fills a type registry with the UI components and records, pairing each C++ type with the name it
 * is registered under. Register walks a fixed list and passes each entry to the Add helper, which
 * asks the registry first and registers only what is absent. Nothing is stored here, so the
 * outcome rests on what the registry already holds and on the order of the list.
 */
#include "engine/ui/UiTypes.h"

#include "engine/core/TypeRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CarouselView.h"
#include "engine/ui/GestureBinding.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Progressor.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Scroller.h"
#include "engine/ui/Text.h"
#include "engine/ui/TypewriterPlayer.h"
#include "engine/ui/UiView.h"

namespace engine::ui
{

namespace
{

template <class T>
void Add(TypeRegistry& types, const char* name)
{
    // The lookup goes by T and not by name, so a type registered earlier keeps its entry, and a
    // second Register call on the same registry adds nothing.
    if (!types.Find<T>())
    {
        types.Register<T>(name);
    }
}

} // namespace

void UiTypes::Register(TypeRegistry& types)
{
    // Bases first: derived types copy their fields.
    Add<RectTransform>(types, "RectTransform");
    // The names are plain literals, not derived from T: renaming a class leaves its registered
    // name unchanged until the string is edited too.
    Add<Canvas>(types, "Canvas");
    Add<CanvasGroup>(types, "CanvasGroup");
    Add<GraphicRaycaster>(types, "GraphicRaycaster");
    Add<RectMask>(types, "RectMask");
    Add<Graphic>(types, "Graphic");
    Add<RaycastTarget>(types, "RaycastTarget");
    Add<Image>(types, "Image");
    Add<RawImage>(types, "RawImage");
    Add<Text>(types, "Text");
    Add<WorldText>(types, "WorldText");
    Add<Button>(types, "Button");
    Add<GestureBinding>(types, "GestureBinding");
    Add<InputField>(types, "InputField");
    Add<LayoutElement>(types, "LayoutElement");
    Add<LayoutGroup>(types, "LayoutGroup");
    Add<HorizontalLayoutGroup>(types, "HorizontalLayoutGroup");
    Add<VerticalLayoutGroup>(types, "VerticalLayoutGroup");
    Add<ContentSizeFitter>(types, "ContentSizeFitter");
    Add<ScrollRect>(types, "ScrollRect");
    Add<Scroller>(types, "Scroller");
    Add<CarouselViewBase>(types, "CarouselViewBase");
    Add<ProgressTarget>(types, "ProgressTarget");
    Add<ProgressTargetImage>(types, "ProgressTargetImage");
    Add<ProgressTargetRect>(types, "ProgressTargetRect");
    Add<Progressor>(types, "Progressor");
    Add<TypewriterPlayer>(types, "TypewriterPlayer");
    Add<UiView>(types, "UiView");
}

} // namespace engine::ui
