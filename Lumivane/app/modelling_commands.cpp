/*
 * Maps a command id to its shared command object, or to null for an id not listed here.
 */
#include "Lumivane/app/modelling_commands.h"

namespace lumivane {

// One object per command for the life of the program.
CommandBase* FindModellingCommand(int id) {
  // The first call builds all six, whichever id it asks for. Callers borrow the pointer and must
  // not delete it.
  static CommandBuffer buffer;
  static CommandOffset offset;
  static CommandShapeDelete shapeDelete;
  static CommandBooleanUnion booleanUnion;
  static CommandBooleanDifference difference;
  static CommandBooleanIntersection intersection;
  switch (id) {
    case kBufferCommandId:
      return &buffer;
    case kOffsetCommandId:
      return &offset;
    case kShapeDeleteCommandId:
      return &shapeDelete;
    case kUnionCommandId:
      return &booleanUnion;
    case kDifferenceCommandId:
      return &difference;
    case kIntersectionCommandId:
      return &intersection;
    default:
      return nullptr;
  }
}

}  // namespace lumivane
