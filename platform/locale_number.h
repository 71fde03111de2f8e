#pragma once

namespace rqm47::platform {

// The decimal separator of the system locale ('.' or ','), for the model's number texts.
char SystemDecimalSeparator();

}  // namespace rqm47::platform
