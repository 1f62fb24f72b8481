/*
 * Maps a command id to the one long-lived object that serves it. The eleven objects are function
 * statics, constructed together on the first call whichever id is asked for. An id gives the same
 * pointer each time, so what a command keeps in its members outlasts a single run, and callers
 * must not delete it. A new command needs both a static and a case in the switch.
 */
#include "Lumivane/doc/commands/modelling_commands.h"

#include "Lumivane/doc/commands/command_extrude.h"
#include "Lumivane/doc/commands/command_parametric.h"

namespace lumivane {

// One object per command for the life of the program.
CommandBase* FindModellingCommand(int id) {
  static CommandExtrude extrude;
  static CommandBuffer buffer;
  static CommandOffset offset;
  static CommandShapeDelete shapeDelete;
  static CommandBooleanUnion booleanUnion;
  static CommandBooleanDifference difference;
  static CommandBooleanIntersection intersection;
  // These four share all their behaviour and differ only in the SolidKind given to their base.
  static CommandParameterModeling_Box box;
  static CommandParameterModeling_Cylinder cylinder;
  static CommandParameterModeling_Sphere sphere;
  static CommandParameterModeling_Triangle triangle;
  switch (id) {
    case kExtrudeCommandId:
      return &extrude;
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
    case kParameterBoxCommandId:
      return &box;
    case kParameterCylinderCommandId:
      return &cylinder;
    case kParameterSphereCommandId:
      return &sphere;
    case kParameterTriangleCommandId:
      return &triangle;
    default:
      return nullptr;
  }
}

}  // namespace lumivane
