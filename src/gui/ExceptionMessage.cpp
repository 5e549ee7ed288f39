#include "gui/ExceptionMessage.h"

std::optional<std::string> ExceptionMessage(std::exception_ptr exception)
{
    if (!exception)
        return std::nullopt;
    try {
        std::rethrow_exception(exception);
    } catch (const std::exception& e) {
        return std::string(e.what());
    } catch (...) {
    }
    return std::nullopt;
}
