/*
 * Answers whether a number has been called, without exposing how calls are stored.
 */
#pragma once

namespace Quendal::Code::Infrastructure::Core::Interfaces {

class IGeneratedNumbersManager {
public:
    virtual ~IGeneratedNumbersManager() = default;
    virtual bool CheckIfNumberWasGenerated(int number) const = 0;
};

} // namespace Quendal::Code::Infrastructure::Core::Interfaces
