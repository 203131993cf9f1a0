// The product's banner line.
#include <string>

#include "incw/console.h"
#include "incw/pager.h"
#include "incw/product.h"
#include "incw/stdout.h"

void PrintBanner(int attr, int background, int foreground) {
    std::string text = std::string(" ") + k_product_name + " " + k_product_version + " - " + k_product_date;
    // The upper bits of attr are kept and the low four are set to 15. The text is then padded to
    // 79 columns before the given colours return.
    SetTextAttr((attr & ~0x0F) | 15);
    out_printf("%-79s", text.c_str());
    SetTextAttr(background | foreground);
    out_write("\r\n\r\n", 4);
}
