/*
 * Sets a tab's two pictures by name. The selected one renders in its original colours, and a
 * missing one is set as null.
 */
#include "shell/ZQTabItem.h"

void ZQTabItem::setImages(ui::TabBarItem& item, const std::string& image, const std::string& selectedImage)
{
    item.setImage(ui::Image::named(image));
    auto selected = ui::Image::named(selectedImage);
    item.setSelectedImage(selected ? selected->withRenderingMode(ui::Image::RenderingMode::AlwaysOriginal) : nullptr);
}
