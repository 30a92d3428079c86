/*
 * Shows the order form from the disk line by line, with the transcript running meanwhile so that
 * the printer gets it too.
 */
#include "game/order_form.h"

#include <optional>
#include <string>

#include "console/console.h"
#include "platform/disk.h"
#include "state/game.h"

namespace yarne {

namespace {
constexpr const char* kOrderFormFile = "ORDERFRM.QEX";
}

void PrintOrderForm(Game& g) {
    const std::optional<std::string> file = g.Disk.ReadGameFile(kOrderFormFile);
    if (!file) {
        OutLn(g, "THE ORDER FORM FILE (ORDERFRM.QEX) IS NOT ON THE DISK.");
        OutLn(g, "Write or call Brenvale for information on ordering the");
        OutLn(g, "Tessmark (QEX) and its associated Adventure games.");
        return;
    }
    // A transcript the player already had running is left on at the end.
    bool wasOn = g.Console.Transcript;
    if (!wasOn) StartTranscript(g);
    TextLineReader form(*file);
    while (true) {
        Line line = form.ReadLine();
        OutLn(g, line.view());
        // Tested after the output, so the marker line is shown too; a form without the marker ends
        // with its text.
        if (line.view().find("END OF FILE") != std::string_view::npos || form.AtEnd()) break;
    }
    if (!wasOn) StopTranscript(g);
}

}  // namespace yarne
