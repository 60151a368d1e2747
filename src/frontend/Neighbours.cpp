/*
 * Turns a step through a folder's reports into either the report to open or a note for the user,
 * never both.
 */
#include "frontend/Neighbours.h"

#include "frontend/ReportList.h"

namespace frontend {

Neighbour neighbour(const std::string& current, int step) {
    if (current.empty())
        return {std::nullopt, "Open a report first"};
    if (std::optional<std::string> next = frontend::neighbourReport(current, step))
        return {std::move(next), {}};
    return {std::nullopt,
            step > 0 ? "The last report of its folder" : "The first report of its folder"};
}

} // namespace frontend
