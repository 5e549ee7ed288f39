#include "gui/ExceptionMessage.h"

#include <gtest/gtest.h>

#include <optional>
#include <stdexcept>
#include <string>

TEST(ExceptionMessage, OfAStandardExceptionIsWhatItSays)
{
    EXPECT_EQ(ExceptionMessage(std::make_exception_ptr(std::invalid_argument("Not an RGB colour."))),
              std::optional<std::string>("Not an RGB colour."));
}

TEST(ExceptionMessage, OfAnythingElseThrownOrOfNoExceptionIsNothing)
{
    EXPECT_EQ(ExceptionMessage(std::make_exception_ptr(42)), std::nullopt);
    EXPECT_EQ(ExceptionMessage(std::exception_ptr()), std::nullopt);
}

TEST(ExceptionMessage, WithoutAnArgumentIsOfTheExceptionBeingHandled)
{
    EXPECT_EQ(ExceptionMessage(), std::nullopt);
    try {
        throw std::runtime_error("The disk is full.");
    } catch (...) {
        EXPECT_EQ(ExceptionMessage(), std::optional<std::string>("The disk is full."));
        try {
            throw 7;
        } catch (...) {
            EXPECT_EQ(ExceptionMessage(), std::nullopt);
        }
        // Back in the outer handler, its own exception is current again.
        EXPECT_EQ(ExceptionMessage(), std::optional<std::string>("The disk is full."));
    }
}
