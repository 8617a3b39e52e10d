#pragma once

#include "platform/ui/TabBarItem.h"

#include <string>

// A tab's pictures: the normal one, and the selected one drawn in its own
// colours (never tinted). A picture that is not there is left out.
class ZQTabItem {
public:
    ZQTabItem() = delete;

    static void setImages(ui::TabBarItem& item, const std::string& image, const std::string& selectedImage);
};
