#pragma once

// What the quotation subsystem gives the start-up: the first tab's root.
struct ZQQuoteScreens {
    static void install();
};
