import flash.Lib;
import flash.events.Event;
import flash.events.KeyboardEvent;
import flash.events.MouseEvent;
import flash.external.ExternalInterface;
import flash.ui.Keyboard;

// The demo site's game: a ship crossing the sea. A left press on the scene scores 1, a
// right press 5; the arrow keys steer the ship; the buttons send the launcher its client
// commands. The page hands over, in its flash variables, where to send commands and
// reports, the account and the zone; it answers the movie's calls for the player's name
// and hears when the movie is ready and what it scored.
class Main {
	static inline var kFramesPerReport = 30;

	static var commandQueries = ["screen=1024*768", "screen=1280*720", "screen=full", "screen=0*0"];
	static var buttonLabels = ["1024 x 768", "1280 x 720", "Full screen", "Free size", "Tell player"];

	var scene:Scene;
	var reporter:Reporter;
	var commands:ClientCommands;
	var scores = new ScoreStore();
	var account:String;
	var zone:String;
	var player = "";
	var frame = 0;
	var started = 0;

	static function main() {
		new Main();
	}

	function new() {
		var parameters:Dynamic<String> = Lib.current.loaderInfo.parameters;
		reporter = new Reporter(parameter(parameters, "report"));
		commands = new ClientCommands(parameter(parameters, "command"));
		account = parameter(parameters, "account");
		zone = parameter(parameters, "zone");

		scene = new Scene(buttonLabels);
		Lib.current.addChild(scene);
		var stage = Lib.current.stage;
		stage.addEventListener(Event.ENTER_FRAME, onFrame);
		stage.addEventListener(MouseEvent.MOUSE_DOWN, onLeftPress);
		// Named by its text: the event came with players of 11.2, and games of the time
		// listened for it so that their own right-button action replaced the player's menu.
		stage.addEventListener("rightMouseDown", onRightPress);
		stage.addEventListener(KeyboardEvent.KEY_DOWN, onKey);
		showScore();
	}

	static function parameter(parameters:Dynamic<String>, name:String):String {
		var value = Reflect.field(parameters, name);
		return value == null ? "" : Std.string(value);
	}

	function onFrame(_:Event) {
		frame++;
		scene.advance(frame);
		if (frame == 1) {
			started = Lib.getTimer();
			reporter.report("ready", [{name: "score", value: Std.string(scores.score)}]);
			pageCall("qelmaraMovieReady", scores.score);
		} else if (frame % kFramesPerReport == 0) {
			// Frames run against frames due at the movie's rate since the first one: a player
			// that falls behind shows it here.
			var elapsed = Lib.getTimer() - started;
			var due = Math.floor(elapsed * Lib.current.stage.frameRate / 1000) + 1;
			reporter.report("frames", [
				{name: "frames", value: Std.string(frame)},
				{name: "ms", value: Std.string(elapsed)},
				{name: "behind", value: Std.string(Std.int(Math.max(0, due - frame)))}
			]);
		}
	}

	function onLeftPress(event:MouseEvent) {
		reportPress(0, event);
		var button = Scene.buttonAt(event.stageX, event.stageY, buttonLabels.length);
		if (button >= 0) {
			pressButton(button);
			return;
		}
		scene.ring(event.stageX, event.stageY, 0xF2C46D);
		score(1);
	}

	function onRightPress(event:MouseEvent) {
		reportPress(2, event);
		scene.ring(event.stageX, event.stageY, 0x7FD4FF);
		score(5);
	}

	function reportPress(button:Int, event:MouseEvent) {
		reporter.report("mousedown", [
			{name: "button", value: Std.string(button)},
			{name: "x", value: Std.string(Math.round(event.stageX))},
			{name: "y", value: Std.string(Math.round(event.stageY))}
		]);
	}

	function onKey(event:KeyboardEvent) {
		reporter.report("keydown", [{name: "code", value: Std.string(event.keyCode)}]);
		if (event.keyCode == Keyboard.UP) {
			scene.moveShip(-10);
		} else if (event.keyCode == Keyboard.DOWN) {
			scene.moveShip(10);
		}
	}

	function pressButton(button:Int) {
		var query = if (button < commandQueries.length) {
			commandQueries[button];
		} else {
			var name:Dynamic = pageCall("qelmaraPlayerName");
			player = name == null ? "" : Std.string(name);
			showScore();
			ClientCommands.playerQuery(account, zone, player);
		}
		reporter.report("command", [{name: "query", value: query}]);
		commands.send(query);
	}

	function score(points:Int) {
		scores.add(points);
		showScore();
		reporter.report("score", [{name: "score", value: Std.string(scores.score)}]);
		pageCall("qelmaraMovieScored", scores.score);
	}

	function showScore() {
		scene.showStatus("Score " + scores.score + (player == "" ? "" : "   " + player));
	}

	// A call into the page, when the page lets the movie script it; a page without the
	// function answers null.
	static function pageCall(name:String, ?argument:Dynamic):Dynamic {
		if (!ExternalInterface.available) {
			return null;
		}
		try {
			return argument == null ? ExternalInterface.call(name) : ExternalInterface.call(name, argument);
		} catch (e:Dynamic) {
			return null;
		}
	}
}
