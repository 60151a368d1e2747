/*
 * Passes the step on to the match code's folder lookup and turns an empty answer into a note
 * picked by the step's sign.
 */
#include "frontend/Neighbours.h"

#include "match/Round.h"

namespace frontend {

Neighbour neighbour(const std::string& current, int step) {
    if (current.empty())
        return {std::nullopt, "Open a report first"};
    if (std::optional<std::string> next = match::neighbourReport(current, step))
        return {std::move(next), {}};
    return {std::nullopt,
            step > 0 ? "The last report of its folder" : "The first report of its folder"};
}

} // namespace frontend
